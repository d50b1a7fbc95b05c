/*
 * Picks the message table from the system locale and looks texts up in it; the static calls
 * forward to whichever instance `current` holds.
 */
#include "content/texts/LanguageMgr.h"

#include "engine/core/engine.h"
#include "engine/core/locale.h"
#include "engine/core/singleton.h"

void LanguageMgr::Awake() {
    engine::ClaimCurrent(current, this, log(), "not Single LanguageMgr");
}

LanguageTable LanguageMgr::GetMyLanguage() const {
    // `language_` is mutable so that this const getter can fill it; later calls skip the locale
    // lookup.
    if (!language_) language_ = LanguageTableForLocale(engine::SystemLocale(engine().config()));
    return *language_;
}

std::string LanguageMgr::GetMsg(int iIndex) const {
    return std::string(MessageText(GetMyLanguage(), iIndex));
}

std::string LanguageMgr::Msg(int iIndex) {
    return current ? current->GetMsg(iIndex) : std::string();
}

LanguageTable LanguageMgr::MyLanguage() {
    return current ? current->GetMyLanguage() : LanguageTable::English;
}
