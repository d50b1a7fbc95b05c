/*
 * Serves icons and class names by number. Apart from GetRankImage, which reads the scene's list,
 * the icon getters share Lookup: it checks the index, loads the path made of prefix and number on
 * first use and keeps the sprite in that getter's own array. The name getters turn an enum value
 * into a message number for LanguageMgr.
 */
#include "content/ImageManager.h"

#include "content/texts/LanguageMgr.h"
#include "engine/core/engine.h"
#include "engine/core/singleton.h"
#include "engine/resources/Resources.h"

namespace {
constexpr int kAttackNameMessage = 149;
constexpr int kDeffenceNameMessage = 153;
constexpr int kClassCount = 4;

// Message of a class name, or -1 outside the four classes.
int ClassMessage(int first, int value) {
    // The attack names take messages 149 to 152 and the armour names 153 to 156, so without the
    // bound an attack value of 4 would show the first armour name.
    return value >= 0 && value < kClassCount ? first + value : -1;
}
}  // namespace

void ImageManager::Awake() {
    engine::ClaimCurrent(current, this, log(), "Not Single ImageManager");
}

template <size_t N>
engine::SpritePtr ImageManager::Lookup(std::array<engine::SpritePtr, N>& cache, int index,
                                       std::string_view prefix) {
    if (index < 0 || static_cast<size_t>(index) >= N) return nullptr;
    // A reference, so the assignment below fills the cache slot itself.
    engine::SpritePtr& entry = cache[static_cast<size_t>(index)];
    if (!entry) {
        std::string path(prefix);
        // Index 7 with the prefix "HeroIcon/" loads "HeroIcon/7".
        path += std::to_string(index);
        entry = engine().Service<engine::Resources>().LoadSprite(path);
    }
    return entry;
}

engine::SpritePtr ImageManager::GetHeroImage(int index) {
    return Lookup(m_HeroImage, index, "HeroIcon/");
}

engine::SpritePtr ImageManager::GetSkillImage(int index) {
    return Lookup(m_SkillImage, index, "SkillIcon/");
}

engine::SpritePtr ImageManager::GetSkillBuffmage(int index) {
    return Lookup(m_BuffImage, index, "BuffIcon/");
}

engine::SpritePtr ImageManager::GetItemImage(uint8_t index) {
    return Lookup(m_ItemImage, index, "ItemIcon/");
}

engine::SpritePtr ImageManager::GetHeroAttackImage(HEROATTACKTYPE index) {
    return Lookup(m_AttackImage, ToInt(index), "TypeIcon/A");
}

engine::SpritePtr ImageManager::GetHeroDeffenceImage(HERODEFFENCETYPE index) {
    return Lookup(m_DeffenceImage, ToInt(index), "TypeIcon/D");
}

engine::SpritePtr ImageManager::GetRankImage(int rank) const {
    // The list's length is set in the scene, so the bound is its current size rather than a
    // constant.
    if (rank < 0 || static_cast<size_t>(rank) >= RankImage.size()) return nullptr;
    return RankImage[static_cast<size_t>(rank)];
}

std::string ImageManager::GetHeroAttackString(HEROATTACKTYPE index) const {
    const int msg = ClassMessage(kAttackNameMessage, ToInt(index));
    return msg < 0 ? std::string() : LanguageMgr::Msg(msg);
}

std::string ImageManager::GetHeroDeffenceString(HERODEFFENCETYPE index) const {
    const int msg = ClassMessage(kDeffenceNameMessage, ToInt(index));
    return msg < 0 ? std::string() : LanguageMgr::Msg(msg);
}
