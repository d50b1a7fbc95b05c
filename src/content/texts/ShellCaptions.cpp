/*
 * Keeps captions in seven languages and fills numbers and names into them. A caption goes through
 * RowOf to its row, and LocalCaption takes the column of the wanted language; DeviceCaption does
 * this for the language LanguageMgr reports and returns a string of its own. Texts with places
 * such as {0} come out with the places still in them, and FormatCaption puts the values in as a
 * second step. The rows are constant and no state is kept, but their column order has to match the
 * LanguageTable enumeration, whose value is the index.
 */
#include "content/texts/ShellCaptions.h"

#include <array>
#include <cstddef>
#include <string>

#include "content/texts/LanguageMgr.h"

namespace {

// In the order of LanguageTable: ko, ja, zh-Hans, zh-Hant, de, fr, en.
using Row = std::array<std::string_view, 7>;

// A row needs exactly seven texts. An eighth does not compile, but a forgotten one does: the texts
// after the gap move up a column and English is left empty. A missing comma has the same effect,
// because it joins two neighbouring literals into one.
constexpr Row kStory = {"스토리", "ストーリー", "故事", "故事", "Geschichte", "Histoire", "Story"};
// The position in the list sets the column, not the line a text stands on: "Story-Kampf" is the
// fifth text and so the German one.
constexpr Row kStoryBattle = {"스토리 전투", "ストーリーバトル",     "剧情战斗",    "劇情戰鬥",
                              "Story-Kampf", "Combat de l'histoire", "Story Battle"};

// Feedback without a server, the battle's controls and the informing roster.
constexpr Row kServerConnecting = {
    "매치 서버({0})에 연결하는 중…",
    "マッチサーバー（{0}）に接続しています…",
    "正在连接对战服务器（{0}）…",
    "正在連線對戰伺服器（{0}）…",
    "Verbindung zum Spielserver ({0}) …",
    "Connexion au serveur de match ({0})…",
    "Connecting to the match server ({0})…",
};
// {0} is the server, as in kServerConnecting, so the same single value fits both rows.
constexpr Row kServerUnreachable = {
    "서버({0})가 응답하지 않습니다. 서버가 실행 중인지 확인한 뒤 다시 시도하세요.",
    "サーバー（{0}）が応答しません。サーバーが動いているか確かめてから、もう一度お試しください。",
    "服务器（{0}）没有响应。请确认服务器正在运行，然后重试。",
    "伺服器（{0}）沒有回應。請確認伺服器正在執行，然後再試一次。",
    "Der Server ({0}) antwortet nicht. Prüfe, ob er läuft, und versuche es erneut.",
    "Le serveur ({0}) ne répond pas. Vérifiez qu'il tourne, puis réessayez.",
    "The server ({0}) does not answer. Check that it is running, then try again.",
};
constexpr Row kRetry = {"다시 시도", "再試行", "重试", "重試", "Erneut", "Réessayer", "Retry"};
// Has no place for the server, unlike kRankingsUnreachable; FormatCaption would ignore a value
// passed with it.
constexpr Row kRankingsWaiting = {
    "로비 서버에 순위를 묻는 중…",
    "ロビーサーバーにランキングを問い合わせています…",
    "正在向大厅服务器获取排行榜…",
    "正在向大廳伺服器取得排行榜…",
    "Die Rangliste wird vom Lobby-Server geholt …",
    "Demande du classement au serveur du salon…",
    "Asking the lobby server for the rankings…",
};
constexpr Row kRankingsUnreachable = {
    "순위는 로비 서버({0})에서 오지만, 서버가 응답하지 않습니다.",
    "ランキングはロビーサーバー（{0}）から届きますが、サーバーが応答しません。",
    "排行榜来自大厅服务器（{0}），但它没有响应。",
    "排行榜來自大廳伺服器（{0}），但它沒有回應。",
    "Die Rangliste kommt vom Lobby-Server ({0}), der nicht antwortet.",
    "Le classement vient du serveur du salon ({0}), qui ne répond pas.",
    "The rankings come from the lobby server ({0}), which does not answer.",
};
// Says that the ranking has nobody in it, not that it failed to arrive, which is what
// kRankingsUnreachable is for.
constexpr Row kRankingsEmpty = {
    "아직 순위에 오른 플레이어가 없습니다.",
    "ランキングに載っているプレイヤーはまだいません。",
    "还没有上榜的玩家。",
    "還沒有上榜的玩家。",
    "Noch niemand steht in der Rangliste.",
    "Personne n'est encore classé.",
    "Nobody is ranked yet.",
};
constexpr Row kUpdateTitle = {"업데이트 필요", "アップデートが必要です", "需要更新",     "需要更新",
                              "Update nötig",  "Mise à jour requise",    "Update needed"};
// {0} is the newer version and {1} the one running; passing them the wrong way round would tell
// the player the opposite. Korean writes both forms of the particle, 이(가), because the right one
// depends on how the value before it ends.
constexpr Row kUpdateNewer = {
    "새 버전 {0}이(가) 나왔습니다. 이 게임은 버전 {1}입니다.",
    "新しいバージョン {0} が出ています。このゲームはバージョン {1} です。",
    "新版本 {0} 已发布，当前游戏为版本 {1}。",
    "新版本 {0} 已推出，目前遊戲為版本 {1}。",
    "Version {0} ist erschienen; dieses Spiel hat Version {1}.",
    "La version {0} est sortie ; ce jeu est en version {1}.",
    "Version {0} of the game is out; this copy is version {1}.",
};
// {0} is again the other version and {1} this game's, so a pair of values in the order
// kUpdateNewer needs fits here too.
constexpr Row kUpdateOlder = {
    "서버가 예전 버전 {0}을(를) 실행 중입니다. 이 게임은 버전 {1}입니다.",
    "サーバーは古いバージョン {0} で動いています。このゲームはバージョン {1} です。",
    "服务器运行的是旧版本 {0}，当前游戏为版本 {1}。",
    "伺服器執行的是舊版本 {0}，目前遊戲為版本 {1}。",
    "Der Server läuft mit der älteren Version {0}; dieses Spiel hat Version {1}.",
    "Le serveur tourne avec l'ancienne version {0} ; ce jeu est en version {1}.",
    "The server runs the older version {0}; this copy is version {1}.",
};
// {0} is this game's own version here, which is {1} in the two rows above; there is no second
// version to name.
constexpr Row kUpdateUnknown = {
    "서버가 이 게임의 버전 {0}을(를) 받아들이지 않습니다.",
    "サーバーはこのゲームのバージョン {0} を受け付けません。",
    "服务器不接受当前游戏的版本 {0}。",
    "伺服器不接受目前遊戲的版本 {0}。",
    "Der Server nimmt die Version {0} dieses Spiels nicht an.",
    "Le serveur refuse la version {0} de ce jeu.",
    "The server does not accept this copy's version {0}.",
};
// {0} ends the sentence in all seven languages with no full stop after it, so no punctuation runs
// into the value.
constexpr Row kUpdateStore = {
    "새 버전은 여기에서 받을 수 있습니다: {0}",
    "新しいバージョンはこちらから入手できます：{0}",
    "新版本可在此获取：{0}",
    "新版本可在此取得：{0}",
    "Die neue Version gibt es hier: {0}",
    "La nouvelle version est ici : {0}",
    "Get the new version at {0}",
};
// Takes no value: the wording that fits when there is no place to put into kUpdateStore.
constexpr Row kUpdateNoStore = {
    "게임을 받은 곳에서 새 버전을 받으세요.",
    "ゲームを入手した所から新しいバージョンを入手してください。",
    "请从获取本游戏的地方获取新版本。",
    "請從取得本遊戲的地方取得新版本。",
    "Hol dir die neue Version dort, wo du das Spiel her hast.",
    "Procurez-vous la nouvelle version là où vous avez eu le jeu.",
    "Get the new version where you got the game.",
};
constexpr Row kOpenStore = {"스토어 열기",  "ストアを開く",       "打开商店",      "開啟商店",
                            "Store öffnen", "Ouvrir la boutique", "Open the store"};
// Fixed text that does not follow the input code: a change to the wheel or the right-drag needs
// all seven texts edited too.
constexpr Row kCameraHint = {
    "마우스 휠: 확대/축소 · 오른쪽 드래그: 전장 회전",
    "マウスホイール：ズーム・右ドラッグ：戦場を回す",
    "鼠标滚轮：缩放 · 右键拖动：旋转战场",
    "滑鼠滾輪：縮放 · 右鍵拖曳：旋轉戰場",
    "Mausrad: Zoom · Rechts ziehen: Schlachtfeld drehen",
    "Molette : zoom · Glisser clic droit : tourner le terrain",
    "Mouse wheel: zoom · Right-drag: turn the battlefield",
};
// One question covers two steps, giving up the match and quitting the game, so a yes has to mean
// both.
constexpr Row kQuitMatchQuestion = {
    "대전을 그만두고 게임을 종료할까요?",
    "対戦をやめてゲームを終了しますか？",
    "要放弃对战并退出游戏吗？",
    "要放棄對戰並結束遊戲嗎？",
    "Das Match aufgeben und das Spiel beenden?",
    "Abandonner le match et quitter le jeu ?",
    "Leave the match and quit the game?",
};
constexpr Row kGraphicsHeader = {"그래픽", "グラフィック", "画面",    "畫面",
                                 "Grafik", "Graphismes",   "Graphics"};
// The limit of five is written into each text as a word or a digit and is not a value to fill in,
// so another limit means editing all seven. The two German literals have no comma between them and
// form one text; a comma there would make an eighth element and stop the build.
constexpr Row kRosterFull = {
    "보드에는 영웅을 다섯 명까지 둘 수 있습니다. 먼저 배치된 영웅을 눌러 빼세요.",
    "ボードに置ける英雄は5人までです。先に配置済みの英雄をクリックして外してください。",
    "棋盘最多放五名英雄。请先点击已放置的英雄将其移除。",
    "棋盤最多放五名英雄。請先點擊已放置的英雄將其移除。",
    "Auf dem Brett stehen höchstens fünf Helden: Klicke zuerst einen gesetzten Helden an, um ihn zu "
    "entfernen.",
    "Le plateau tient cinq héros au plus : cliquez d'abord sur un héros placé pour le retirer.",
    "The board holds five heroes at most: click a placed hero to remove it first.",
};
// {0} is the hero to take off the board. Korean writes both object particles, 을(를), since the
// right one depends on the last sound of the name.
constexpr Row kRosterRemove = {
    "클릭하면 {0}을(를) 뺍니다", "クリックで {0} を外します", "点击移除 {0}",        "點擊移除 {0}",
    "Klicken entfernt {0}",      "Cliquer retire {0}",        "Click to remove {0}",
};
constexpr Row kRosterPickFloor = {
    "빈 칸을 눌러 영웅을 배치하세요.",
    "空いているマスをクリックして英雄を置きましょう。",
    "点击空格放置英雄。",
    "點擊空格放置英雄。",
    "Klicke ein freies Feld an, um einen Helden zu setzen.",
    "Cliquez sur une case libre pour placer un héros.",
    "Click an empty floor to place a hero.",
};
constexpr Row kRosterSkills = {"스킬", "スキル", "技能", "技能", "Fertigkeiten", "Compétences", "Skills"};

// Replays: the lobby's list of saved matches, and what shows while one plays.
constexpr Row kReplays = {"리플레이",       "リプレイ",     "回放",   "重播",
                          "Wiederholungen", "Rediffusions", "Replays"};
constexpr Row kReplaysEmpty = {
    "저장된 리플레이가 없습니다.", "保存されたリプレイはありません。",   "还没有回放。",    "還沒有重播。",
    "Noch keine Wiederholungen.",  "Aucune rediffusion pour l'instant.", "No replays yet.",
};
// {0} is the bare speed, because the unit is already in the text as 배속, 倍速 or x: "2" gives "Replay
// 2x".
constexpr Row kReplayPlaying = {
    "리플레이 {0}배속",  "リプレイ {0}倍速", "回放 {0}倍速", "重播 {0}倍速",
    "Wiederholung {0}x", "Rediffusion {0}x", "Replay {0}x",
};
// Tells the state the replay is in; kReplayPause below is the button's word for the action.
constexpr Row kReplayPaused = {
    "리플레이 일시 정지",      "リプレイ一時停止",     "回放已暂停",    "重播已暫停",
    "Wiederholung angehalten", "Rediffusion en pause", "Replay paused",
};
// Fixed text, like kCameraHint, so it has to be edited along with the keys it names. German,
// French and Chinese use their own word for the space bar, while Korean and Japanese keep "Space".
constexpr Row kReplayKeys = {
    "Space: 일시 정지 · 위/아래: 속도 · 오른쪽: 다음 턴",
    "Space: 一時停止 · 上/下: 速度 · 右: 次のターン",
    "空格：暂停 · 上/下：速度 · 右：下一回合",
    "空白鍵：暫停 · 上/下：速度 · 右：下一回合",
    "Leertaste: Pause · Hoch/Runter: Tempo · Rechts: nächster Zug",
    "Espace : pause · Haut/Bas : vitesse · Droite : tour suivant",
    "Space: pause · Up/Down: speed · Right: next turn",
};
constexpr Row kReplaySolo = {"솔로", "ソロ", "单人", "單人", "Solo", "Solo", "Solo"};
// The same seven texts as kStory in a row of their own, so a change to one does not reach the
// other.
constexpr Row kReplayStory = {"스토리", "ストーリー", "故事", "故事", "Geschichte", "Histoire", "Story"};
constexpr Row kReplayOnline = {"온라인", "オンライン", "在线", "線上", "Online", "En ligne", "Online"};
// The replay's buttons, and where a match its player left ends.
constexpr Row kReplayPause = {"일시 정지", "一時停止", "暂停", "暫停", "Pause", "Pause", "Pause"};
// The counterpart of kReplayPause. German says "continue" here where the other languages say
// "play".
constexpr Row kReplayResume = {"재생", "再生", "播放", "播放", "Weiter", "Lecture", "Play"};
constexpr Row kReplayNextTurn = {"다음 턴",      "次のターン",   "下一回合", "下一回合",
                                 "Nächster Zug", "Tour suivant", "Next turn"};
constexpr Row kReplayLeft = {
    "플레이어가 여기서 경기를 떠났습니다.",
    "プレイヤーはここで試合を離れました。",
    "玩家在此离开了比赛。",
    "玩家在此離開了比賽。",
    "Hier hat der Spieler das Match verlassen.",
    "Le joueur a quitté le match ici.",
    "The player left the match here.",
};
// Over the whole screen while a phone is held upright.
constexpr Row kTurnPhone = {
    "게임을 하려면 휴대폰을 가로로 돌려 주세요.",
    "プレイするにはスマートフォンを横向きにしてください。",
    "请将手机横过来进行游戏。",
    "請將手機橫過來進行遊戲。",
    "Dreh dein Handy zum Spielen quer.",
    "Tournez votre téléphone à l'horizontale pour jouer.",
    "Turn your phone sideways to play.",
};
// Gives no cause and takes no value, so the one text serves whatever made the replay unreadable.
constexpr Row kReplayUnreadable = {
    "이 리플레이를 읽을 수 없습니다.",
    "このリプレイは読み込めません。",
    "无法读取此回放。",
    "無法讀取此重播。",
    "Diese Wiederholung kann nicht gelesen werden.",
    "Impossible de lire cette rediffusion.",
    "This replay cannot be read.",
};
// The lobby server could not store the last match's result; the game keeps it and reports it again.
constexpr Row kResultNotSavedYet = {
    "지난 경기 결과를 아직 저장하지 못했습니다. 다음 접속 때 다시 보냅니다.",
    "前回の試合結果はまだ保存できていません。次回の接続時にもう一度送ります。",
    "上一场比赛的结果尚未保存，下次连接时将再次发送。",
    "上一場比賽的結果尚未儲存，下次連線時將再次傳送。",
    "Das letzte Spielergebnis konnte noch nicht gespeichert werden. Es wird beim nächsten Besuch erneut "
    "gesendet.",
    "Le résultat du dernier match n'a pas encore pu être enregistré. Il sera renvoyé lors de la prochaine "
    "visite.",
    "Your last result could not be saved yet. It will be sent again on your next visit.",
};
// The lobby server could not give a serial number; the game asks again.
constexpr Row kNotRegisteredYet = {
    "아직 서버에 등록하지 못했습니다. 잠시 후 다시 시도합니다.",
    "まだサーバーに登録できていません。しばらくしてからもう一度試します。",
    "尚未能在服务器上注册，稍后将再次尝试。",
    "尚未能在伺服器上註冊，稍後將再次嘗試。",
    "Die Anmeldung beim Server ist noch nicht gelungen. Es wird gleich erneut versucht.",
    "L'inscription auprès du serveur n'a pas encore réussi. Nouvel essai dans un instant.",
    "Could not register with the server yet. Trying again shortly.",
};
// Captions around a number: the battle's round counter and the player's rank.
constexpr Row kRound = {"{0} 라운드", "ラウンド {0}", "第 {0} 回合", "第 {0} 回合",
                        "Runde {0}",  "Manche {0}",   "{0} Round"};
// The number follows the word in all seven languages, unlike in kRound, where Korean, Chinese and
// English have words after it. Keeping the place inside the text lets each language choose its own
// order.
constexpr Row kRank = {"랭크 {0}", "ランク {0}", "段位 {0}", "段位 {0}", "Rang {0}", "Rang {0}", "Rank {0}"};

// The prefs file is there but could not be read: the run uses defaults and leaves it alone.
constexpr Row kProfileUnreadable = {
    "저장된 설정을 읽을 수 없어 기본값으로 실행하며, 아무것도 저장하지 않습니다.",
    "保存された設定を読み込めません。初期設定で動作し、何も保存しません。",
    "无法读取已保存的设置：本次使用默认设置，不保存任何内容。",
    "無法讀取已儲存的設定：本次使用預設設定，不儲存任何內容。",
    "Gespeicherte Einstellungen unlesbar: Standardwerte, es wird nichts gespeichert.",
    "Réglages enregistrés illisibles : valeurs par défaut, rien n'est enregistré.",
    "Saved settings cannot be read: using defaults, nothing will be saved.",
};

// Rejoining a running online match: this device's own connection came back or is being brought back, the
// opponent's seat stands empty, the seat could not be taken back, and the lobby's offer after a restart.
constexpr Row kReconnecting = {
    "연결이 끊겼습니다. 다시 연결하는 중… ({0}번째 시도)",
    "接続が切れました。再接続しています…（{0} 回目）",
    "连接已断开，正在重新连接…（第 {0} 次）",
    "連線已中斷，正在重新連線…（第 {0} 次）",
    "Verbindung verloren – neuer Versuch ({0}) …",
    "Connexion perdue — reconnexion (essai {0})…",
    "Connection lost — reconnecting (attempt {0})…",
};
// {0} is the opponent's name and {1} the seconds still to wait, a bare number because the unit is
// in the text. FormatCaption returns a finished string, so a countdown has to format this again
// for each new number.
constexpr Row kOpponentAway = {
    "{0} 님의 연결이 끊겼습니다 — {1}초 기다리는 중",
    "{0} の接続が切れました — {1} 秒待っています",
    "{0} 已断开连接 — 等待 {1} 秒",
    "{0} 已中斷連線 — 等待 {1} 秒",
    "{0} hat die Verbindung verloren — noch {1} s",
    "{0} a perdu la connexion — attente {1} s",
    "{0} lost connection — waiting {1} s",
};
// Names both causes, a finished match or a lost seat, so it holds without the caller knowing which
// one applied.
constexpr Row kRejoinRefused = {
    "진행 중인 경기에 다시 참가할 수 없습니다. 경기가 끝났거나 자리가 더 이상 내 것이 아닙니다.",
    "進行中の試合に戻れません。試合が終わったか、席がもうあなたのものではありません。",
    "无法重新加入正在进行的比赛：比赛已结束，或该席位已不属于你。",
    "無法重新加入進行中的比賽：比賽已結束，或該席位已不屬於你。",
    "Das laufende Spiel kann nicht wieder betreten werden: Es ist vorbei, oder der Platz ist nicht mehr "
    "deiner.",
    "Impossible de rejoindre le match en cours : il est terminé, ou la place n'est plus la vôtre.",
    "The running match cannot be rejoined: it is over, or the seat is no longer yours.",
};
constexpr Row kRejoinOffer = {
    "진행 중인 경기에 다시 참가",       "進行中の試合に戻る",
    "重新加入正在进行的比赛",           "重新加入進行中的比賽",
    "Zum laufenden Spiel zurückkehren", "Rejoindre le match en cours",
    "Rejoin the running match",
};
// Watching a running match: the lobby's choice, the watcher's banner, the players' count and the
// lobby's word when a match cannot be watched.
constexpr Row kWatch = {"관전", "観戦", "观战", "觀戰", "Zuschauen", "Regarder", "Watch"};
// {0} and {1} are the two players. Korean, Japanese and German open with the same words as
// kWatcherCount below, so in those languages only the values tell the two captions apart.
constexpr Row kWatchingMatch = {
    "관전 중: {0} 대 {1}",      "観戦中：{0} 対 {1}",          "正在观战：{0} 对 {1}", "正在觀戰：{0} 對 {1}",
    "Zuschauer: {0} gegen {1}", "Spectateur : {0} contre {1}", "Watching {0} vs {1}",
};
// {0} is a number of people. The English text is a label with a colon, so its wording suits one
// watcher as well as many: "Watching: 1".
constexpr Row kWatcherCount = {
    "관전 중: {0}",   "観戦中：{0}",       "观战人数：{0}", "觀戰人數：{0}",
    "Zuschauer: {0}", "Spectateurs : {0}", "Watching: {0}",
};
// Mentions the limit without its number, so the text stays true if the limit changes.
constexpr Row kWatchFull = {
    "이 경기는 관전 인원이 가득 찼습니다.",
    "この試合は観戦者が満員です。",
    "这场比赛的观战人数已满。",
    "這場比賽的觀戰人數已滿。",
    "Diesem Spiel sehen schon so viele zu, wie es zulässt.",
    "Ce match a déjà autant de spectateurs qu'il en accepte.",
    "This match has as many watchers as it takes.",
};
constexpr Row kWatchOver = {
    "이 경기는 이미 끝났습니다.",  "この試合はもう終わりました。",   "这场比赛已经结束。",
    "這場比賽已經結束。",          "Dieses Spiel ist schon vorbei.", "Ce match est déjà terminé.",
    "This match is already over.",
};
// Leaves open whether the match is still running; it says only that this server is not the one
// playing it.
constexpr Row kWatchNotHere = {
    "이 경기는 이 서버에서 진행되고 있지 않습니다.",
    "この試合はこのサーバーで行われていません。",
    "这场比赛不在此服务器上进行。",
    "這場比賽不在此伺服器上進行。",
    "Dieses Spiel läuft nicht auf diesem Server.",
    "Ce match ne se joue pas sur ce serveur.",
    "This match is not played on this server.",
};
// Speaks of watching that had begun and broke off, while the three rows above turn a watcher away.
constexpr Row kWatchStopped = {
    "경기 서버와의 연결이 끊겨 이 경기를 더 볼 수 없습니다.",
    "試合サーバーとの接続が切れたため、この試合はもう観戦できません。",
    "与比赛服务器的连接已断开，无法继续观看这场比赛。",
    "與比賽伺服器的連線已中斷，無法繼續觀看這場比賽。",
    "Die Verbindung zum Spielserver ist weg: Diesem Spiel kann nicht mehr zugeschaut werden.",
    "La connexion au serveur de match est perdue : ce match ne peut plus être regardé.",
    "The match server is gone: this match can no longer be watched.",
};

// Ties each caption to its row by name, so the enumerators and the rows may stand in different
// orders. A new caption needs an enumerator, a row and a case here. The rows last as long as the
// program, so the returned reference stays valid.
const Row& RowOf(ShellCaption caption) {
    switch (caption) {
        case ShellCaption::Story:
            return kStory;
        case ShellCaption::StoryBattle:
            return kStoryBattle;
        case ShellCaption::ServerConnecting:
            return kServerConnecting;
        case ShellCaption::ServerUnreachable:
            return kServerUnreachable;
        case ShellCaption::Retry:
            return kRetry;
        case ShellCaption::RankingsWaiting:
            return kRankingsWaiting;
        case ShellCaption::RankingsUnreachable:
            return kRankingsUnreachable;
        case ShellCaption::RankingsEmpty:
            return kRankingsEmpty;
        case ShellCaption::UpdateTitle:
            return kUpdateTitle;
        case ShellCaption::UpdateNewer:
            return kUpdateNewer;
        case ShellCaption::UpdateOlder:
            return kUpdateOlder;
        case ShellCaption::UpdateUnknown:
            return kUpdateUnknown;
        case ShellCaption::UpdateStore:
            return kUpdateStore;
        case ShellCaption::UpdateNoStore:
            return kUpdateNoStore;
        case ShellCaption::OpenStore:
            return kOpenStore;
        case ShellCaption::CameraHint:
            return kCameraHint;
        case ShellCaption::QuitMatchQuestion:
            return kQuitMatchQuestion;
        case ShellCaption::GraphicsHeader:
            return kGraphicsHeader;
        case ShellCaption::RosterFull:
            return kRosterFull;
        case ShellCaption::RosterRemove:
            return kRosterRemove;
        case ShellCaption::RosterPickFloor:
            return kRosterPickFloor;
        case ShellCaption::RosterSkills:
            return kRosterSkills;
        case ShellCaption::ResultNotSavedYet:
            return kResultNotSavedYet;
        case ShellCaption::NotRegisteredYet:
            return kNotRegisteredYet;
        case ShellCaption::Round:
            return kRound;
        case ShellCaption::Rank:
            return kRank;
        case ShellCaption::ProfileUnreadable:
            return kProfileUnreadable;
        case ShellCaption::Replays:
            return kReplays;
        case ShellCaption::ReplaysEmpty:
            return kReplaysEmpty;
        case ShellCaption::ReplayPlaying:
            return kReplayPlaying;
        case ShellCaption::ReplayPaused:
            return kReplayPaused;
        case ShellCaption::ReplayKeys:
            return kReplayKeys;
        case ShellCaption::ReplayUnreadable:
            return kReplayUnreadable;
        case ShellCaption::ReplaySolo:
            return kReplaySolo;
        case ShellCaption::ReplayStory:
            return kReplayStory;
        case ShellCaption::ReplayOnline:
            return kReplayOnline;
        case ShellCaption::ReplayPause:
            return kReplayPause;
        case ShellCaption::ReplayResume:
            return kReplayResume;
        case ShellCaption::ReplayNextTurn:
            return kReplayNextTurn;
        case ShellCaption::ReplayLeft:
            return kReplayLeft;
        case ShellCaption::Reconnecting:
            return kReconnecting;
        case ShellCaption::OpponentAway:
            return kOpponentAway;
        case ShellCaption::RejoinRefused:
            return kRejoinRefused;
        case ShellCaption::RejoinOffer:
            return kRejoinOffer;
        case ShellCaption::TurnPhone:
            return kTurnPhone;
        case ShellCaption::Watch:
            return kWatch;
        case ShellCaption::WatchingMatch:
            return kWatchingMatch;
        case ShellCaption::WatcherCount:
            return kWatcherCount;
        case ShellCaption::WatchFull:
            return kWatchFull;
        case ShellCaption::WatchOver:
            return kWatchOver;
        case ShellCaption::WatchNotHere:
            return kWatchNotHere;
        case ShellCaption::WatchStopped:
            return kWatchStopped;
    }
    // Reached only when no case matches, such as for an enumerator added without one; the player
    // then reads "Story". As the switch has no default, a compiler that checks enumerators can
    // warn about the gap.
    return kStory;
}

}  // namespace

std::string_view LocalCaption(ShellCaption caption, LanguageTable table) {
    // The enumerator's value is the column: German is 4, so Retry gives kRetry[4], "Erneut". The
    // index is not checked, so reordering LanguageTable would mix up the languages in every row
    // without a compile error, and a further language needs a wider Row and a text in each one.
    // The view points at a literal and stays valid.
    return RowOf(caption)[static_cast<size_t>(table)];
}

std::string DeviceCaption(ShellCaption caption) {
    // While no LanguageMgr is live this picks the English column, and a string fetched then stays
    // English, as it is a copy. Places such as {0} are still in it and need FormatCaption.
    return std::string(LocalCaption(caption, LanguageMgr::MyLanguage()));
}

// Fills the places {0} to {9} from `values`, counted from zero. A place may occur repeatedly and
// in any order, which is what lets translations arrange their sentences freely. The values are
// read only during the call and the result owns its characters, so temporaries may be passed.
std::string FormatCaption(std::string_view text, std::initializer_list<std::string_view> values) {
    // One pass over the text, so a value is never read as a placeholder itself.
    std::string out;
    // `at` moves by three bytes over a filled place and by one otherwise, so the loop ends.
    // Copying byte by byte keeps UTF-8 text whole, because no byte of a multi-byte character
    // equals '{'.
    for (size_t at = 0; at < text.size();) {
        // The length test stands before the reads at `at + 2` and `at + 1`, so a '{' near the end
        // does not read past the text. Exactly one digit fits: in "{10}" a '0' stands where '}' is
        // expected, and the text is copied as it is.
        if (text[at] == '{' && at + 2 < text.size() && text[at + 2] == '}' && text[at + 1] >= '0' &&
            text[at + 1] <= '9') {
            const auto index = static_cast<size_t>(text[at + 1] - '0');
            // A place without a value stays in the text: with one value given, "{1}" is copied as
            // written. For "{0} Round" and "3", index 0 appends "3", `at` jumps to 3 and the rest
            // is copied, giving "3 Round".
            if (index < values.size()) {
                out += *(values.begin() + index);
                at += 3;
                continue;
            }
        }
        out += text[at++];
    }
    return out;
}
