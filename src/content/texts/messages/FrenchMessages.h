#pragma once

#include <array>
#include <string_view>

// French messages.
// Entry n is message n (the number ends each line). Included only by LanguageTables.cpp,
// which checks that the table holds exactly the 180 messages.
inline constexpr auto kFrenchMessages = std::to_array<std::string_view>({
    "Jouer",                                              // 0
    "Choisissez Héros",                                   // 1
    "Classements",                                        // 2
    "Quitter",                                            // 3
    "Top 10 mondial",                                     // 4
    "Classement autour de moi",                           // 5
    "Choisissez 5 héros.",                                // 6
    "Cliquez sur l'écran et entrez l'ID.",                // 7
    "Guerrier humain",                                    // 8
    "Prêtre humain",                                      // 9
    "Archer humain",                                      // 10
    "Sorcier humain",                                     // 11
    "Guerrier orc",                                       // 12
    "Prêtre orc",                                         // 13
    "Archer orc",                                         // 14
    "Sorcier orc",                                        // 15
    "Berserker orc",                                      // 16
    "Voleur orc",                                         // 17
    "Guerrier nain",                                      // 18
    "Bombardier nain",                                    // 19
    "Archer nain",                                        // 20
    "Guerrier mort-vivant",                               // 21
    "Sorcier mort-vivant",                                // 22
    "Archer mort-vivant",                                 // 23
    "Guerrier de fer-blanc",                              // 24
    "Quitter le jeu",                                     // 25
    "Voulez-vous vraiment quitter le jeu ?",              // 26
    "Oui",                                                // 27
    "Non",                                                // 28
    "La connexion a échoué",                              // 29
    "S'il vous plaît, attendez.",                         // 30
    "Connexion au serveur..",                             // 31
    "Tip. Aimer.",                                        // 32
    "Options",                                            // 33
    "Déplacer",                                           // 34
    "Attaque",                                            // 35
    "Ma défense accrue",                                  // 36
    "Défense accrue",                                     // 37
    "Boule magique",                                      // 38
    "Soin",                                               // 39
    "Aura de soin",                                       // 40
    "Tir unique",                                         // 41
    "Tir perforant",                                      // 42
    "Tir double",                                         // 43
    "Boule de feu",                                       // 44
    "Dégâts magiques accrus",                             // 45
    "Feu infernal",                                       // 46
    "Double attaque",                                     // 47
    "Défense accrue",                                     // 48
    "Furie berserk",                                      // 49
    "Affaiblissement",                                    // 50
    "Attaque précise",                                    // 51
    "Attaque empoisonnée",                                // 52
    "Électrocution",                                      // 53
    "Puissance magique réduite",                          // 54
    "Éclair",                                             // 55
    "Balayage",                                           // 56
    "Assassinat",                                         // 57
    "Prêtre",                                             // 58
    "Attaque physique",                                   // 59
    "Attaque magique",                                    // 60
    "Bombe",                                              // 61
    "Bombes multiples",                                   // 62
    "Super bombe",                                        // 63
    "Tir multiple",                                       // 64
    "Contagion",                                          // 65
    "Contagion arrière",                                  // 66
    "Connecté au serveur",                                // 67
    "Recherche d'adversaire..",                           // 68
    " vous propose un match amical. Commencer ?",         // 69
    "Temps restant :",                                    // 70
    "Temps écoulé :",                                     // 71
    "Veuillez envoyer vos messages plus lentement.",      // 72
    "Vie",                                                // 73
    "SP",                                                 // 74
    "Dégâts d'attaque",                                   // 75
    "Puissance magique",                                  // 76
    "Armure",                                             // 77
    "Résistance magique",                                 // 78
    "Perce-armure",                                       // 79
    "Perce-magie",                                        // 80
    "Régénération",                                       // 81
    "Vol de vie",                                         // 82
    "Ceinture de vie",                                    // 83
    "Ceinture du géant",                                  // 84
    "Épée du héros",                                      // 85
    "Épée légendaire",                                    // 86
    "Bâton de mana",                                      // 87
    "Bâton magique",                                      // 88
    "Hache oculaire",                                     // 89
    "Hache de glace",                                     // 90
    "Armure d'acier",                                     // 91
    "Armure magique",                                     // 92
    "Cape magique",                                       // 93
    "Cape de fourrure",                                   // 94
    "Veste bleue",                                        // 95
    "Veste du soleil",                                    // 96
    "Lance acérée",                                       // 97
    "Lance magique",                                      // 98
    "Flèche",                                             // 99
    "Arbalète en bois",                                   // 100
    "Arc magique",                                        // 101
    "Arbalète spéciale",                                  // 102
    "Anneau de cuivre",                                   // 103
    "Anneau précieux",                                    // 104
    "Anneau de bénédiction",                              // 105
    "Collier de crocs",                                   // 106
    "Collier de sang",                                    // 107
    "Gants magiques",                                     // 108
    "Gants d'acier",                                      // 109
    "Heaume magique",                                     // 110
    "Heaume de combat",                                   // 111
    "Heaume de vie",                                      // 112
    "Heaume d'endurance",                                 // 113
    "Promotion !",                                        // 114
    "Rétrogradation !",                                   // 115
    "Victoire",                                           // 116
    "Défaite",                                            // 117
    "Votre tour",                                         // 118
    "Tour adverse",                                       // 119
    "Déplace le héros.",                                  // 120
    "Attaque immédiate",                                  // 121
    "Soin immédiat",                                      // 122
    " tours",                                             // 123
    "Soin de PV",                                         // 124
    "Dégâts sur la durée",                                // 125
    "Armure accrue",                                      // 126
    "Résistance magique accrue",                          // 127
    "Toutes défenses accrues",                            // 128
    "Tous dégâts accrus",                                 // 129
    "Dégâts d'attaque accrus",                            // 130
    "Puissance magique accrue",                           // 131
    "Dégâts d'attaque réduits",                           // 132
    "Puissance magique réduite",                          // 133
    "Tous dégâts réduits",                                // 134
    "Sacrifie l'armure pour les dégâts d'attaque.",       // 135
    "Sacrifie la résistance magique pour la puissance.",  // 136
    "Sacrifie la défense pour l'attaque.",                // 137
    "Avant d'abord",                                      // 138
    "Même rangée",                                        // 139
    "Colonne avant",                                      // 140
    "Colonne centrale",                                   // 141
    "Colonne arrière",                                    // 142
    "Cible unique",                                       // 143
    "Rangée",                                             // 144
    "Colonne",                                            // 145
    "Croix",                                              // 146
    "Centre haut",                                        // 147
    "Centre droit",                                       // 148
    "Normale",                                            // 149
    "Perforante",                                         // 150
    "Magique",                                            // 151
    "Siège",                                              // 152
    "Légère",                                             // 153
    "Moyenne",                                            // 154
    "Lourde",                                             // 155
    "Sans armure",                                        // 156
    "Parler",                                             // 157
    "Trouver un joueur",                                  // 158
    "Recherche..",                                        // 159
    "Choisissez un objet à acheter.",                     // 160
    "Actualiser",                                         // 161
    "Boutique",                                           // 162
    "Continuer",                                          // 163
    "Retour",                                             // 164
    "Quitter le jeu",                                     // 165
    "Musique",                                            // 166
    "Effets",                                             // 167
    "Qualité graphique",                                  // 168
    "Très basse",                                         // 169
    "Basse",                                              // 170
    "Moyenne",                                            // 171
    "Haute",                                              // 172
    "Très haute",                                         // 173
    "Dégâts",                                             // 174
    "Dégâts subis",                                       // 175
    "Soins",                                              // 176
    "Objet",                                              // 177
    "Moi",                                                // 178
    "Ennemi",                                             // 179
});
