// A number of cards in words, as the statistics window offers them and its charts name them.
#pragma once

#include <string>

// "1 Karte", "32 Karten".
std::string CardsText(int cards);
