/*
 * Fills one ranking entry; rankimage is passed on as the emblem's tier, not as a position in the
 * ranking.
 */
#include "shell/Rankingbtn.h"

#include "engine/core/game_object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/RankEmblem.h"

void Rankingbtn::OnSetting(const std::string& text, int rankimage) {
    if (NameText) NameText->text = text;
    ShowRankEmblem(RankImage.get(), rankimage);
}

// Colours the Image on the entry's own object; RankImage is left alone.
void Rankingbtn::ColorChange() {
    if (auto* background = gameObject().GetComponent<engine::Image>())
        background->color = engine::Vec4(1.0f, 0.92156863f, 0.015686275f, 1.0f);
}
