#pragma once

#include <optional>
#include <string>

#include "content/texts/LanguageTables.h"
#include "engine/core/component.h"

// Answers every text the game shows by message number, in the table of the
// device's language (read once a scene, when its first text is asked for).
class LanguageMgr : public engine::Component {
  public:
    static inline engine::Ref<LanguageMgr> current;

    void Awake() override;

    std::string GetMsg(int iIndex) const;
    // The table of the device's current language.
    LanguageTable GetMyLanguage() const;

    std::string GetKorean(int iIndex) const {
        return std::string(MessageText(LanguageTable::Korean, iIndex));
    }
    std::string GetJapan(int iIndex) const {
        return std::string(MessageText(LanguageTable::Japanese, iIndex));
    }
    std::string GetChina(int iIndex) const {
        return std::string(MessageText(LanguageTable::ChineseSimplified, iIndex));
    }
    std::string GetChinaTran(int iIndex) const {
        return std::string(MessageText(LanguageTable::ChineseTraditional, iIndex));
    }
    std::string GetGerman(int iIndex) const {
        return std::string(MessageText(LanguageTable::German, iIndex));
    }
    std::string GetFrench(int iIndex) const {
        return std::string(MessageText(LanguageTable::French, iIndex));
    }
    std::string GetEnglish(int iIndex) const {
        return std::string(MessageText(LanguageTable::English, iIndex));
    }

    // GetMsg of the live instance; the empty text while none exists.
    static std::string Msg(int iIndex);
    // GetMyLanguage of the live instance; English while none exists.
    static LanguageTable MyLanguage();

  private:
    // The language as the scene found it: every text asks, and the settings it comes
    // from (the engine's config, the environment) stay as they are while the program runs.
    mutable std::optional<LanguageTable> language_;
};
