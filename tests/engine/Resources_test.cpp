/*
 * Checks how sprites, clips and prefabs are looked up by path, and which source answers: a file
 * under the asset root, a registered asset or a generator. WAV and PNG files are built in memory,
 * written to a temporary folder and loaded back, so both good and deliberately damaged inputs are
 * known byte for byte. Most checks load the same path twice, because results and failures are
 * remembered and must be produced or logged only once. The WAV decoder and the path check are also
 * tested directly, without the asset store.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/AssetFiles.h"
#include "engine/resources/WavReader.h"
#include "support/engine_fixture.h"

namespace {

using engine::AudioClip;
using engine::Resources;
using engine::Sprite;

// A fresh asset folder, removed afterwards.
class AssetFolder {
  public:
    AssetFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "nf-assets-XXXXXX").string();
        // mkdtemp replaces the X characters in place, which is why the pattern is a mutable
        // string; afterwards it holds the real folder name.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        base_ = pattern;
        std::filesystem::create_directories(root());
    }
    ~AssetFolder() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(base_, ec);
    }
    // A copy would own the same folder, and whichever object died first would delete it for the
    // other.
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;
    // The asset root sits one level below the base, so a test can place files just outside it.
    std::filesystem::path root() const { return base_ / "assets"; }
    std::filesystem::path base() const { return base_; }
    // Makes the parent folders as needed. The stream closes on return, so the file is complete
    // before a test loads it; an empty vector gives an empty file.
    void Write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) const {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

  private:
    std::filesystem::path base_;
};

// Writes the low byte first, as WAV files require, whatever the byte order of the host: 0x1234
// becomes 34 12.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}
// The id must have at least four characters; exactly four are copied, without a terminator.
void PutId(std::vector<uint8_t>& out, const char* id) {
    out.insert(out.end(), id, id + 4);
}

// Describes the header and contents of a test file, including combinations that contradict each
// other. Designated initialisers must name the fields in the order declared here.
struct WavShape {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    uint16_t block_align = 0;  // 0: channels * bits / 8
    // These are written as two bytes each whatever bits says, so an 8-bit case changes only the
    // header.
    std::vector<int16_t> samples;
    bool extra_odd_chunk = false;  // a "LIST" chunk of odd size before the data
    bool extensible_pcm = false;
};

// The body is built before the RIFF header because the header needs its size. Fields are written
// as given and not checked, which lets the same function make invalid files.
std::vector<uint8_t> MakeWav(const WavShape& wav) {
    std::vector<uint8_t> body;
    PutId(body, "WAVE");
    PutId(body, "fmt ");
    const bool ext = wav.extensible_pcm;
    // The extensible form adds 24 bytes to the basic 16: a 2-byte extension size and the 22 bytes
    // it announces.
    Put32(body, ext ? 40 : 16);
    Put16(body, ext ? 0xFFFE : wav.format);
    Put16(body, wav.channels);
    Put32(body, wav.rate);
    // Normally the bytes of one sample for all channels, so 16-bit stereo gives 2 * 16 / 8 = 4. A
    // nonzero block_align replaces it to make a header that disagrees with itself.
    const uint16_t align =
        wav.block_align ? wav.block_align : static_cast<uint16_t>(wav.channels * wav.bits / 8);
    Put32(body, wav.rate * align);
    Put16(body, align);
    Put16(body, wav.bits);
    if (ext) {
        // The 22 bytes are the valid bits (2), the channel mask (4) and the sub-format (16), whose
        // first two bytes carry the format code.
        Put16(body, 22);
        Put16(body, wav.bits);
        Put32(body, 0);
        Put16(body, 1);  // sub-format: PCM
        body.insert(body.end(), 14, 0);
    }
    if (wav.extra_odd_chunk) {
        PutId(body, "LIST");
        // The stated size is 3 but four bytes follow, as the padding byte is not counted. A reader
        // that skips only 3 bytes misses the data chunk.
        Put32(body, 3);
        body.insert(body.end(), {'a', 'b', 'c', 0});  // padded to an even size
    }
    PutId(body, "data");
    // The chunk size counts bytes, not samples.
    Put32(body, static_cast<uint32_t>(wav.samples.size() * 2));
    for (int16_t s : wav.samples)
        Put16(body, static_cast<uint16_t>(s));
    std::vector<uint8_t> file;
    PutId(file, "RIFF");
    // The RIFF size covers everything after these first 8 bytes, including the WAVE tag.
    Put32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Makes an opaque image in one colour; red is a parameter so that a test can recognise its own
// pixels after loading.
std::vector<uint8_t> MakePng(int width, int height, uint8_t red) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4));
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = red;
        pixels[i + 1] = 20;
        pixels[i + 2] = 30;
        pixels[i + 3] = 255;
    }
    std::vector<uint8_t> png;
    // The callback is a plain function pointer and cannot capture, so the output vector travels
    // through the context argument. Appending also works if the data arrives in several pieces.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<uint8_t>*>(context);
            const auto* bytes = static_cast<const uint8_t*>(data);
            out->insert(out->end(), bytes, bytes + size);
        },
        &png, width, height, 4, pixels.data(), width * 4);
    return png;
}

// Makes a silent clip, told apart from one read from a file by its name.
std::shared_ptr<const AudioClip> Clip(std::string name, size_t samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->samples.assign(samples, 0);
    return clip;
}

class ResourcesTest : public ::testing::Test {
  protected:
    testing_support::EngineFixture fx;
    // Refers into the engine owned by fx, so fx must be declared first; members are initialised in
    // declaration order.
    Resources& resources = fx.engine.Service<Resources>();
    AssetFolder folder;
};

TEST_F(ResourcesTest, MissingPathsAreNoneWithOrWithoutAnAssetFolder) {
    for (bool with_root : {false, true}) {
        // An empty path means no asset root.
        resources.SetAssetRoot(with_root ? folder.root() : std::filesystem::path());
        EXPECT_EQ(resources.LoadSprite("HeroIcon/99"), nullptr);
        EXPECT_EQ(resources.LoadClip("SOUND/NOPE"), nullptr);
        EXPECT_EQ(resources.LoadPrefab("Effects/None"), nullptr);
    }
    // A sprite registered under a path is not a clip of that path.
    resources.Register("SOUND/ZCLICK", std::make_shared<const Sprite>());
    EXPECT_EQ(resources.LoadClip("SOUND/ZCLICK"), nullptr);
    // A path that nothing provides is an ordinary result, not an error, so it logs nothing.
    EXPECT_TRUE(fx.capture->Entries().empty());
}

TEST_F(ResourcesTest, GeneratorsRunOnceOnFirstLoad) {
    int made = 0;
    resources.RegisterClipGenerator("SOUND/ZCLICK", [&] {
        ++made;
        return Clip("generated", 10);
    });
    resources.RegisterPrefabGenerator("Effects/Spark", [&] {
        ++made;
        return engine::MakePrefab("Spark", {});
    });
    // Registering a generator must not run it; the first load does.
    EXPECT_EQ(made, 0);
    auto first = resources.LoadClip("SOUND/ZCLICK");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "generated");
    // The same pointer comes back, so the clip was kept and not made again.
    EXPECT_EQ(resources.LoadClip("SOUND/ZCLICK"), first);
    EXPECT_EQ(made, 1);
    ASSERT_NE(resources.LoadPrefab("Effects/Spark"), nullptr);
    EXPECT_EQ(resources.LoadPrefab("Effects/Spark")->name, "Spark");
    // Two prefab loads raise the count only from 1 to 2.
    EXPECT_EQ(made, 2);

    auto sprite = std::make_shared<const Sprite>(Sprite{"icon", nullptr, 0, 0, 4, 4});
    resources.Register("HeroIcon/3", sprite);
    EXPECT_EQ(resources.LoadSprite("HeroIcon/3"), sprite);
}

TEST_F(ResourcesTest, AGeneratorThatThrowsGivesNoneAndOneLine) {
    resources.RegisterSpriteGenerator("HeroIcon/1",
                                      []() -> engine::SpritePtr { throw std::runtime_error("boom"); });
    EXPECT_EQ(resources.LoadSprite("HeroIcon/1"), nullptr);
    EXPECT_EQ(resources.LoadSprite("HeroIcon/1"), nullptr);
    // Two loads give one message, so the failed path is remembered and the generator is not tried
    // again.
    EXPECT_EQ(fx.capture->Count("boom"), 1);
}

TEST_F(ResourcesTest, AFileOverridesTheGeneratedAsset) {
    folder.Write(folder.root() / "SOUND/ZCLICK.wav",
                 MakeWav({.channels = 2, .rate = 22050, .samples = {1, -2, 3, -4}}));
    folder.Write(folder.root() / "HeroIcon/3.png", MakePng(3, 2, 200));
    int made = 0;
    resources.RegisterClipGenerator("SOUND/ZCLICK", [&] {
        ++made;
        return Clip("generated", 10);
    });
    resources.RegisterSpriteGenerator("HeroIcon/3", [&] {
        ++made;
        return std::make_shared<const Sprite>();
    });
    resources.SetAssetRoot(folder.root());

    auto clip = resources.LoadClip("SOUND/ZCLICK");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "SOUND/ZCLICK");
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->sample_rate, 22050);
    // The samples stay interleaved: two stereo frames, 1 with -2 and then 3 with -4.
    EXPECT_EQ(clip->samples, (std::vector<int16_t>{1, -2, 3, -4}));
    EXPECT_EQ(resources.LoadClip("SOUND/ZCLICK"), clip);

    auto sprite = resources.LoadSprite("HeroIcon/3");
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->texture, nullptr);
    EXPECT_EQ(sprite->width, 3);
    EXPECT_EQ(sprite->height, 2);
    EXPECT_EQ(sprite->texture->width, 3);
    EXPECT_EQ(sprite->texture->rgba.size(), 3u * 2u * 4u);
    // The first byte is the red value passed to MakePng, so the pixels really come from the file.
    EXPECT_EQ(sprite->texture->rgba[0], 200);
    EXPECT_NE(sprite->texture->id, 0u);
    // Neither generator ran, although both were registered before the root was set.
    EXPECT_EQ(made, 0);

    // Without the folder the generated assets come back.
    resources.SetAssetRoot({});
    // This path was loaded from the file above, so changing the root must also drop the remembered
    // clip; otherwise the file's version would return.
    ASSERT_NE(resources.LoadClip("SOUND/ZCLICK"), nullptr);
    EXPECT_EQ(resources.LoadClip("SOUND/ZCLICK")->name, "generated");
}

TEST(WavReader, ReadsPcm16Variants) {
    struct Case {
        const char* what;
        WavShape wav;
    };
    // The mono row holds both ends of the 16-bit range, to catch a wrong sign or byte order. A
    // data chunk without samples is valid and gives an empty clip, not an error.
    const std::vector<Case> cases = {
        {"mono", {.channels = 1, .rate = 8000, .samples = {0, 32767, -32768}}},
        {"stereo", {.channels = 2, .rate = 44100, .samples = {5, 6, 7, 8}}},
        {"odd chunk before data",
         {.channels = 1, .rate = 11025, .samples = {9, 10}, .extra_odd_chunk = true}},
        {"extensible", {.channels = 2, .rate = 48000, .samples = {1, 2}, .extensible_pcm = true}},
        {"empty data", {.channels = 1, .rate = 8000, .samples = {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const auto bytes = MakeWav(c.wav);
        auto clip = engine::DecodeWav(bytes, error);
        ASSERT_TRUE(clip.has_value()) << error;
        EXPECT_EQ(clip->channels, c.wav.channels);
        EXPECT_EQ(clip->sample_rate, static_cast<int>(c.wav.rate));
        EXPECT_EQ(clip->samples, c.wav.samples);
    }
    std::string error;
    auto second =
        engine::DecodeWav(MakeWav({.channels = 1, .rate = 100, .samples = std::vector<int16_t>(50)}), error);
    ASSERT_TRUE(second.has_value());
    // 50 mono samples at 100 per second last half a second.
    EXPECT_FLOAT_EQ(second->length(), 0.5f);
}

// Works on its own copy. drop must not exceed the size, since the unsigned subtraction would wrap
// to a huge length.
std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t drop) {
    bytes.resize(bytes.size() - drop);
    return bytes;
}

TEST_F(ResourcesTest, BadFilesReadAsNoneWithOneLineEach) {
    const WavShape good{.channels = 1, .rate = 8000, .samples = {1, 2, 3, 4}};
    const std::string garbage_text = "this is not a sound file at all";
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // MakeWav(good) is 44 header bytes plus 8 of data. "header only" keeps the first 12, up to the
    // WAVE tag, and "data cut short" leaves 5 of the 8 data bytes announced. "zero channels" sets
    // its block size by hand because the computed one would be 0, and "block size wrong" states 2
    // where 16-bit stereo needs 4.
    const std::vector<Case> wavs = {
        {"empty", {}},
        {"text", std::vector<uint8_t>(garbage_text.begin(), garbage_text.end())},
        {"header only", Truncated(MakeWav(good), MakeWav(good).size() - 12)},
        {"data cut short", Truncated(MakeWav(good), 3)},
        {"8-bit", MakeWav({.bits = 8, .samples = {1, 2}})},
        {"float format", MakeWav({.format = 3, .bits = 16, .samples = {1}})},
        {"zero channels", MakeWav({.channels = 0, .block_align = 2, .samples = {1}})},
        {"zero rate", MakeWav({.rate = 0, .samples = {1}})},
        {"block size wrong", MakeWav({.channels = 2, .block_align = 2, .samples = {1, 2}})},
    };
    std::vector<std::string> paths;
    for (size_t i = 0; i < wavs.size(); ++i) {
        // Each case has its own path, so a remembered failure cannot answer for another case.
        paths.push_back("SOUND/BAD" + std::to_string(i));
        folder.Write(folder.root() / (paths.back() + ".wav"), wavs[i].bytes);
    }
    const auto png = MakePng(4, 4, 1);
    folder.Write(folder.root() / "HeroIcon/1.png",
                 std::vector<uint8_t>(garbage_text.begin(), garbage_text.end()));
    folder.Write(folder.root() / "HeroIcon/2.png", Truncated(png, png.size() / 2));
    std::filesystem::create_directories(folder.root() / "HeroIcon/4.png");  // a folder, not a file
    resources.SetAssetRoot(folder.root());

    for (size_t i = 0; i < wavs.size(); ++i) {
        SCOPED_TRACE(wavs[i].what);
        fx.capture->Clear();
        EXPECT_EQ(resources.LoadClip(paths[i]), nullptr);
        EXPECT_EQ(resources.LoadClip(paths[i]), nullptr);
        // The message must name the file, and the second load must not repeat it.
        EXPECT_EQ(fx.capture->Count(paths[i] + ".wav"), 1);
    }
    for (const char* path : {"HeroIcon/1", "HeroIcon/2", "HeroIcon/4"}) {
        SCOPED_TRACE(path);
        fx.capture->Clear();
        EXPECT_EQ(resources.LoadSprite(path), nullptr);
        EXPECT_EQ(resources.LoadSprite(path), nullptr);
        EXPECT_EQ(fx.capture->Count(std::string(path) + ".png"), 1);
    }
    // A bad file does not hide the generated asset of its path.
    auto fallback = Clip("generated", 4);
    // This path has already failed to load, so the registered clip must win over the remembered
    // failure.
    resources.Register(paths[0], fallback);
    EXPECT_EQ(resources.LoadClip(paths[0]), fallback);
}

TEST(AssetFiles, SafePaths) {
    struct Case {
        std::string path;
        bool safe;
    };
    // Only a whole ".." component is refused; dots inside a name are fine. "SOUND/.." is refused
    // although it would lead back to the root itself. The explicit length 12 keeps the NUL and the
    // text after it in the string.
    const std::vector<Case> cases = {
        {"SOUND/ZCLICK", true},
        {"HeroIcon/3", true},
        {"a/..b/c", true},
        {"..hidden", true},
        {"", false},
        {"..", false},
        {"../assets2/x", false},
        {"SOUND/../../secret", false},
        {"SOUND/..", false},
        {"/etc/passwd", false},
        {std::string("SOUND/Z\0../x", 12), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::IsSafeAssetPath(c.path), c.safe) << c.path;
}

TEST_F(ResourcesTest, PathsThatLeaveTheFolderAreRefused) {
    const auto wav = MakeWav({.channels = 1, .rate = 8000, .samples = {1, 2}});
    folder.Write(folder.base() / "secret.wav", wav);  // just outside the root
    folder.Write(folder.root() / "SOUND/ok.wav", wav);
    resources.SetAssetRoot(folder.root());
    // The length 9 includes the trailing NUL. Treated as a C string, the path would shrink to
    // SOUND/ok, which exists and would load.
    const std::string with_nul("SOUND/ok\0", 9);
    // The first three paths all lead to the real secret.wav, so a null result cannot be blamed on
    // a missing file.
    for (const std::string& path : {std::string("../secret"), std::string("SOUND/../../secret"),
                                    (folder.base() / "secret").string(), with_nul}) {
        SCOPED_TRACE(path);
        fx.capture->Clear();
        EXPECT_EQ(resources.LoadClip(path), nullptr);
        EXPECT_EQ(resources.LoadSprite(path), nullptr);
        // One refusal for the clip and one for the sprite.
        EXPECT_EQ(fx.capture->Count("Refused"), 2);
    }
    // A plain path under the same root still loads, so the refusals above are not due to a broken
    // setup.
    EXPECT_NE(resources.LoadClip("SOUND/ok"), nullptr);
}

}  // namespace
