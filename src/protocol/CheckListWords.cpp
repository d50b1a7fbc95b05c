#include "protocol/CheckListWords.h"

#include <utility>

namespace {

// Step order matters: a word that contains another listed word comes first, or the shorter
// word's "*" would break it up. The last step only masks its word instead of hiding it.
constexpr std::array<CheckListStep, kCheckListStepCount> kSteps = {{
    // Korean profanity; compounds come before the words they contain.
    {"씨발놈", "*"},
    {"시발놈", "*"},
    {"씨발년", "*"},
    {"씨발", "*"},
    {"시발", "*"},
    {"씨바", "*"},
    {"씨팔", "*"},
    {"시팔", "*"},
    {"씹새끼", "*"},
    {"씹", "*"},
    {"좆같은", "*"},
    {"좆까", "*"},
    {"좆", "*"},
    {"존나", "*"},
    {"졸라", "*"},
    {"병신", "*"},
    {"븅신", "*"},
    {"미친새끼", "*"},
    {"미친놈", "*"},
    {"미친년", "*"},
    {"미친", "*"},
    {"개새끼", "*"},
    {"개새기", "*"},
    {"개색기", "*"},
    {"개같은", "*"},
    {"개소리", "*"},
    {"호로새끼", "*"},
    {"호로자식", "*"},
    {"후레자식", "*"},
    {"새끼", "*"},
    {"쌔끼", "*"},
    {"또라이", "*"},
    {"돌아이", "*"},
    {"지랄", "*"},
    {"염병", "*"},
    {"엠창", "*"},
    {"니애미", "*"},
    {"니미", "*"},
    {"느금마", "*"},
    {"애미", "*"},
    {"애비", "*"},
    {"썅년", "*"},
    {"썅놈", "*"},
    {"썅", "*"},
    {"쌍년", "*"},
    {"쌍놈", "*"},
    {"걸레년", "*"},
    {"걸레", "*"},
    {"창녀", "*"},
    {"보지", "*"},
    {"자지", "*"},
    {"섹스", "*"},
    {"야동", "*"},
    {"변태", "*"},
    {"꼴통", "*"},
    {"등신", "*"},
    {"찐따", "*"},
    {"한남충", "*"},
    {"김치녀", "*"},
    {"틀딱", "*"},
    {"맘충", "*"},
    {"닥쳐", "*"},
    {"꺼져", "*"},
    {"엿먹어", "*"},
    {"뒤져", "*"},
    {"홍어", "*"},
    {"쪽바리", "*"},
    {"짱깨", "*"},
    {"깜둥이", "*"},
    // Korean profanity, romanized or typed on an English keyboard.
    {"ssibal", "*"},
    {"sibal", "*"},
    {"sipal", "*"},
    {"byungsin", "*"},
    {"byeongsin", "*"},
    {"gaesaekki", "*"},
    {"saekki", "*"},
    {"jonna", "*"},
    {"jiral", "*"},
    {"michinnom", "*"},
    {"michin", "*"},
    {"yadong", "*"},
    {"tlqkf", "*"},
    {"qudtls", "*"},
    {"rotoRl", "*"},
    {"wlfkf", "*"},
    {"whssk", "*"},
    {"alcls", "*"},
    // English profanity and slurs.
    {"motherfucker", "*"},
    {"fucking", "*"},
    {"fucker", "*"},
    {"fucked", "*"},
    {"fuckyou", "*"},
    {"FUCKING", "*"},
    {"FUCK", "*"},
    {"Fuck", "*"},
    {"bullshit", "*"},
    {"shithead", "*"},
    {"shitty", "*"},
    {"SHIT", "*"},
    {"shit", "*"},
    {"sonofabitch", "*"},
    {"bitch", "*"},
    {"Bitch", "*"},
    {"bastard", "*"},
    {"asshole", "*"},
    {"dumbass", "*"},
    {"jackass", "*"},
    {"cunt", "*"},
    {"dickhead", "*"},
    {"pussy", "*"},
    {"cocksucker", "*"},
    {"whore", "*"},
    {"slut", "*"},
    {"nigger", "*"},
    {"nigga", "*"},
    {"faggot", "*"},
    {"retard", "*"},
    {"wanker", "*"},
    {"twat", "*"},
    {"douchebag", "*"},
    {"pissoff", "*"},
    {"nazi", "*"},
    {"porno", "*"},
    {"porn", "*"},
    {"hentai", "*"},
    {"nudes", "*"},
    // Gambling, loans, adult services and scams in Korean.
    {"토렌트", "*"},
    {"바카라", "*"},
    {"카지노", "*"},
    {"사설토토", "*"},
    {"스포츠토토", "*"},
    {"토토", "*"},
    {"포커", "*"},
    {"경마", "*"},
    {"슬롯", "*"},
    {"먹튀", "*"},
    {"도박", "*"},
    {"불법", "*"},
    {"작업대출", "*"},
    {"대출", "*"},
    {"환전", "*"},
    {"현금", "*"},
    {"계좌번호", "*"},
    {"계좌", "*"},
    {"비밀번호", "*"},
    {"주민등록번호", "*"},
    {"주민번호", "*"},
    {"상품권", "*"},
    {"무료충전", "*"},
    {"충전", "*"},
    {"조건만남", "*"},
    {"출장안마", "*"},
    {"출장", "*"},
    {"안마", "*"},
    {"성인", "*"},
    // Spam, scams and illegal downloads in English.
    {"casino", "*"},
    {"baccarat", "*"},
    {"poker", "*"},
    {"betting", "*"},
    {"lottery", "*"},
    {"viagra", "*"},
    {"cialis", "*"},
    {"torrent", "*"},
    {"warez", "*"},
    {"keygen", "*"},
    {"freecash", "*"},
    {"goldseller", "*"},
    {"buygold", "*"},
    {"bitcoin", "*"},
    {"phishing", "*"},
    {"scam", "*"},
    {"http", "*"},
    {"www", "*"},
    {".com", "*"},
    // Repeats of earlier steps, which find nothing left to replace.
    {"시발", "*"},
    {"병신", "*"},
    {"바카라", "*"},
    {"카지노", "*"},
    {"토토", "*"},
    {"토토", "*"},
    {"casino", "*"},
    // Phone number prefixes and file sharing.
    {"010", "*"},
    {"070", "*"},
    {"p2p", "*"},
    // Masked rather than hidden; its longer forms were hidden above.
    {"fuck", "fxxk"},
}};

constexpr bool AllWordsUsable() {
    for (const CheckListStep& step : kSteps) {
        if (step.word.empty() || step.word.find('*') != std::string_view::npos) return false;
        if (step.replacement.empty()) return false;
    }
    return true;
}
// A short list leaves empty steps behind, which this also rejects.
static_assert(AllWordsUsable(), "an empty word or one holding '*' would make replacing loop or re-match");

void ReplaceAll(std::string& text, std::string_view word, std::string_view replacement) {
    std::size_t found = text.find(word);
    if (found == std::string::npos) return;
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0;
    while (found != std::string::npos) {
        result.append(text, from, found - from);
        result.append(replacement);
        from = found + word.size();
        found = text.find(word, from);
    }
    result.append(text, from, std::string::npos);
    text = std::move(result);
}

}  // namespace

const std::array<CheckListStep, kCheckListStepCount>& CheckListSteps() {
    return kSteps;
}

std::string CheckList(std::string_view text) {
    std::string result(text);
    for (const CheckListStep& step : kSteps)
        ReplaceAll(result, step.word, step.replacement);
    return result;
}
