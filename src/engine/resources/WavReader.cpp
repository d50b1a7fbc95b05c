/*
 * Reads 16-bit PCM sound from a RIFF WAVE file held in memory. DecodeWav walks the chunks once,
 * has ParseFormat check the format chunk and remembers where the sample data lies. Samples are
 * converted only after the walk, so the two chunks may come in either order.
 */
#include "engine/resources/WavReader.h"

#include <cstring>

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr uint32_t kMaxSampleRate = 768000;
constexpr int kMaxChannels = 8;

// Little-endian whatever the host's byte order or the pointer's alignment: bytes 0x44 0xAC give
// 44100.
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    // Each byte is widened before its shift, since a plain int could not hold a high byte moved up
    // by 24.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
bool IsId(const uint8_t* p, const char* id) {
    return std::memcmp(p, id, 4) == 0;
}

// ParseFormat fills this before it checks the values, so the contents count only when it returns
// true.
struct Format {
    uint16_t tag = 0;
    int channels = 0;
    uint32_t sample_rate = 0;
    uint16_t block_align = 0;
    uint16_t bits = 0;
};

bool ParseFormat(std::span<const uint8_t> body, Format& format, std::string& error) {
    // The fields read below end at byte 15, so 16 bytes are enough for plain PCM.
    if (body.size() < 16) {
        error = "format chunk too short";
        return false;
    }
    format.tag = U16(&body[0]);
    format.channels = U16(&body[2]);
    format.sample_rate = U32(&body[4]);
    format.block_align = U16(&body[12]);
    format.bits = U16(&body[14]);
    if (format.tag == kFormatExtensible) {
        // The sub-format GUID starts with the plain format code.
        if (body.size() < 40 || U16(&body[24]) != kFormatPcm) {
            error = "extensible format that is not PCM";
            return false;
        }
    } else if (format.tag != kFormatPcm) {
        error = "format " + std::to_string(format.tag) + " is not PCM";
        return false;
    }
    if (format.bits != 16) {
        error = std::to_string(format.bits) + "-bit samples (only 16-bit are read)";
        return false;
    }
    if (format.channels < 1 || format.channels > kMaxChannels) {
        error = std::to_string(format.channels) + " channels";
        return false;
    }
    if (format.sample_rate == 0 || format.sample_rate > kMaxSampleRate) {
        error = "sample rate " + std::to_string(format.sample_rate);
        return false;
    }
    // Two bytes per sample, so stereo needs 4. This also guarantees DecodeWav a divisor that is
    // not zero.
    if (format.block_align != format.channels * 2) {
        error = "block size " + std::to_string(format.block_align) + " does not fit the channels";
        return false;
    }
    return true;
}

}  // namespace

std::optional<AudioClip> DecodeWav(std::span<const uint8_t> bytes, std::string& error) {
    error.clear();
    if (bytes.size() < 12 || !IsId(&bytes[0], "RIFF") || !IsId(&bytes[8], "WAVE")) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    // The RIFF size may be off in files from careless writers; the chunks themselves must fit.
    std::optional<Format> format;
    std::span<const uint8_t> data;
    bool have_data = false;
    size_t pos = 12;
    // Fewer than eight bytes left cannot hold a chunk header and are ignored.
    while (pos + 8 <= bytes.size()) {
        const uint8_t* header = &bytes[pos];
        const uint32_t size = U32(header + 4);
        pos += 8;
        // Compared with what remains, so a huge size cannot overflow a sum; the loop condition
        // keeps the subtraction from going below zero.
        if (size > bytes.size() - pos) {
            error = "chunk \"" + std::string(reinterpret_cast<const char*>(header), 4) + "\" is cut short";
            return std::nullopt;
        }
        const std::span<const uint8_t> body = bytes.subspan(pos, size);
        // A later format chunk replaces an earlier one, whereas the first data chunk is kept.
        // Chunks with other ids are skipped.
        if (IsId(header, "fmt ")) {
            Format parsed;
            if (!ParseFormat(body, parsed, error)) return std::nullopt;
            format = parsed;
        } else if (IsId(header, "data") && !have_data) {
            data = body;
            have_data = true;
        }
        // A 5-byte body advances by 6. If the last pad byte is missing, pos ends one past the
        // buffer and the loop stops.
        pos += size + (size & 1u);  // chunks are padded to an even size
    }
    if (!format) {
        error = "no format chunk";
        return std::nullopt;
    }
    if (!have_data) {
        error = "no data chunk";
        return std::nullopt;
    }
    AudioClip clip;
    clip.sample_rate = static_cast<int>(format->sample_rate);
    clip.channels = format->channels;
    // A trailing partial frame carries no whole sample for every channel; it is dropped.
    const size_t frames = data.size() / format->block_align;
    // Ten data bytes in stereo make 2 frames and 4 samples; the last 2 bytes are left out.
    // Channels stay interleaved as in the file.
    clip.samples.resize(frames * static_cast<size_t>(format->channels));
    for (size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = static_cast<int16_t>(U16(&data[i * 2]));
    return clip;
}

}  // namespace engine
