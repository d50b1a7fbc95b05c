#include "shell/StoryEventText.h"

#include <string>

#include "engine/ui/Text.h"
#include "shell/SceneLoader.h"

void StoryEventText::OnClick() {
    const int step = msgIndex++;
    // The lines are Korean in every language.
    auto show = [this](const std::string& line) {
        if (MsgText) MsgText->text = line;
    };
    switch (step) {
        case 0:
        case 2:
            show("");
            break;
        case 1:
            show("깨어나라 용자여..");
            break;
        case 3:
            show("으아아아아!!");
            break;
        case 4:
            show("용사님 빨리 도와주세요 좀비가 쳐들어왔어요");
            break;
        case 5:
            show("어? 용사? 내가 용사인가?");
            break;
        case 6:
            if (SceneLoader::current) SceneLoader::current->OnPlay("1.Lobby");
            break;
        default:
            break;  // the first tap, and every tap after the move to the lobby
    }
}
