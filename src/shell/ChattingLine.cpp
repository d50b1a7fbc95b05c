/*
 * Fills one chat line: the text goes to msgText, and the rank number goes to ShowRankEmblem with
 * the image.
 */
#include "shell/ChattingLine.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/RankEmblem.h"

void ChattingLine::OnMsgSetting(const std::string& text, uint8_t rankimage) {
    if (msgText) msgText->text = text;
    ShowRankEmblem(msgImage.get(), rankimage);
}

void ChattingLine::OnImageSetting() {}
