#pragma once

#include <array>
#include <string_view>

// German messages.
// Entry n is message n (the number ends each line). Included only by LanguageTables.cpp,
// which checks that the table holds exactly the 180 messages.
inline constexpr auto kGermanMessages = std::to_array<std::string_view>({
    "Abspielen",                                                 // 0
    "Hero Choose",                                               // 1
    "Bestenlisten",                                              // 2
    "Kündigung",                                                 // 3
    "World Top 10",                                              // 4
    "Ranking um mich herum",                                     // 5
    "Wähle 5 Helden.",                                           // 6
    "Klicken Sie auf den Bildschirm und geben Sie die ID ein.",  // 7
    "Menschen-Krieger",                                          // 8
    "Menschen-Priester",                                         // 9
    "Menschen-Bogenschütze",                                     // 10
    "Menschen-Zauberer",                                         // 11
    "Ork-Krieger",                                               // 12
    "Ork-Priester",                                              // 13
    "Ork-Bogenschütze",                                          // 14
    "Ork-Zauberer",                                              // 15
    "Ork-Berserker",                                             // 16
    "Ork-Schurke",                                               // 17
    "Zwergen-Krieger",                                           // 18
    "Zwergen-Bombenwerfer",                                      // 19
    "Zwergen-Bogenschütze",                                      // 20
    "Untoter Krieger",                                           // 21
    "Untoter Zauberer",                                          // 22
    "Untoter Bogenschütze",                                      // 23
    "Blechkrieger",                                              // 24
    "Spiel beenden",                                             // 25
    "Willst du das Spiel wirklich beenden?",                     // 26
    "Ja",                                                        // 27
    "Nein",                                                      // 28
    "Verbindung fehlgeschlagen",                                 // 29
    "Warten Sie mal.",                                           // 30
    "Verbindet...",                                              // 31
    "Tip. Liebe es.",                                            // 32
    "Optionen",                                                  // 33
    "Bewegen",                                                   // 34
    "Angriff",                                                   // 35
    "Eigene Abwehr erhöhen",                                     // 36
    "Abwehr erhöhen",                                            // 37
    "Magiekugel",                                                // 38
    "Heilung",                                                   // 39
    "Heilsegen",                                                 // 40
    "Einzelschuss",                                              // 41
    "Durchschuss",                                               // 42
    "Doppelschuss",                                              // 43
    "Feuerball",                                                 // 44
    "Magieschaden erhöhen",                                      // 45
    "Höllenfeuer",                                               // 46
    "Doppelangriff",                                             // 47
    "Abwehr erhöhen",                                            // 48
    "Berserkerwut",                                              // 49
    "Schwächung",                                                // 50
    "Präzisionsschlag",                                          // 51
    "Giftangriff",                                               // 52
    "Stromschlag",                                               // 53
    "Zauberkraft senken",                                        // 54
    "Blitz",                                                     // 55
    "Schwungschlag",                                             // 56
    "Meucheln",                                                  // 57
    "Priester",                                                  // 58
    "Physischer Angriff",                                        // 59
    "Magischer Angriff",                                         // 60
    "Bombe",                                                     // 61
    "Bombenhagel",                                               // 62
    "Superbombe",                                                // 63
    "Mehrfachschuss",                                            // 64
    "Ansteckung",                                                // 65
    "Ansteckung hinten",                                         // 66
    "Mit dem Server verbunden",                                  // 67
    "Suche Gegner..",                                            // 68
    " möchte ein Freundschaftsspiel. Starten?",                  // 69
    "Verbleibende Zeit:",                                        // 70
    "Vergangene Zeit:",                                          // 71
    "Bitte sende Nachrichten langsamer.",                        // 72
    "Leben",                                                     // 73
    "SP",                                                        // 74
    "Angriffskraft",                                             // 75
    "Zauberkraft",                                               // 76
    "Rüstung",                                                   // 77
    "Magieresistenz",                                            // 78
    "Rüstungsbruch",                                             // 79
    "Magiebruch",                                                // 80
    "Regeneration",                                              // 81
    "Lebensraub",                                                // 82
    "Lebensgürtel",                                              // 83
    "Gürtel des Riesen",                                         // 84
    "Heldenschwert",                                             // 85
    "Legendenschwert",                                           // 86
    "Manastab",                                                  // 87
    "Zauberstab",                                                // 88
    "Augenaxt",                                                  // 89
    "Eisaxt",                                                    // 90
    "Stahlrüstung",                                              // 91
    "Zauberrüstung",                                             // 92
    "Zaubermantel",                                              // 93
    "Fellmantel",                                                // 94
    "Blaue Jacke",                                               // 95
    "Sonnenjacke",                                               // 96
    "Scharfer Speer",                                            // 97
    "Zauberspeer",                                               // 98
    "Pfeil",                                                     // 99
    "Holzarmbrust",                                              // 100
    "Zauberbogen",                                               // 101
    "Spezialarmbrust",                                           // 102
    "Kupferring",                                                // 103
    "Edler Ring",                                                // 104
    "Segensring",                                                // 105
    "Zahnkette",                                                 // 106
    "Blutkette",                                                 // 107
    "Zauberhandschuhe",                                          // 108
    "Stahlhandschuhe",                                           // 109
    "Zauberhelm",                                                // 110
    "Kampfhelm",                                                 // 111
    "Lebenshelm",                                                // 112
    "Ausdauerhelm",                                              // 113
    "Aufstieg!",                                                 // 114
    "Abstieg!",                                                  // 115
    "Sieg",                                                      // 116
    "Niederlage",                                                // 117
    "Dein Zug",                                                  // 118
    "Gegnerzug",                                                 // 119
    "Bewegt den Helden.",                                        // 120
    "Sofortangriff",                                             // 121
    "Sofortheilung",                                             // 122
    " Runden",                                                   // 123
    "LP-Heilung",                                                // 124
    "Schaden über Zeit",                                         // 125
    "Rüstung erhöht",                                            // 126
    "Magieresistenz erhöht",                                     // 127
    "Gesamtabwehr erhöht",                                       // 128
    "Gesamtschaden erhöht",                                      // 129
    "Angriffskraft erhöht",                                      // 130
    "Zauberkraft erhöht",                                        // 131
    "Angriffskraft verringert",                                  // 132
    "Zauberkraft verringert",                                    // 133
    "Gesamtschaden verringert",                                  // 134
    "Opfert Rüstung für Angriffskraft.",                         // 135
    "Opfert Magieresistenz für Zauberkraft.",                    // 136
    "Opfert Abwehr für Angriffskraft.",                          // 137
    "Vorderste zuerst",                                          // 138
    "Gleiche Reihe",                                             // 139
    "Vordere Spalte",                                            // 140
    "Mittlere Spalte",                                           // 141
    "Hintere Spalte",                                            // 142
    "Einzelziel",                                                // 143
    "Reihe",                                                     // 144
    "Spalte",                                                    // 145
    "Kreuz",                                                     // 146
    "Mitte oben",                                                // 147
    "Mitte rechts",                                              // 148
    "Normal",                                                    // 149
    "Durchbohrend",                                              // 150
    "Magisch",                                                   // 151
    "Belagerung",                                                // 152
    "Leicht",                                                    // 153
    "Mittel",                                                    // 154
    "Schwer",                                                    // 155
    "Ungepanzert",                                               // 156
    "Sprechen",                                                  // 157
    "Gegner suchen",                                             // 158
    "Suche läuft..",                                             // 159
    "Wähle einen Gegenstand zum Kaufen.",                        // 160
    "Erneuern",                                                  // 161
    "Laden",                                                     // 162
    "Weiter",                                                    // 163
    "Zurück",                                                    // 164
    "Spiel beenden",                                             // 165
    "Musik",                                                     // 166
    "Effekte",                                                   // 167
    "Grafikqualität",                                            // 168
    "Sehr niedrig",                                              // 169
    "Niedrig",                                                   // 170
    "Mittel",                                                    // 171
    "Hoch",                                                      // 172
    "Sehr hoch",                                                 // 173
    "Schaden",                                                   // 174
    "Erlittener Schaden",                                        // 175
    "Heilung",                                                   // 176
    "Gegenstand",                                                // 177
    "Ich",                                                       // 178
    "Gegner",                                                    // 179
});
