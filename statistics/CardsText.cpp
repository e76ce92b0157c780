#include "CardsText.h"

std::string CardsText(int cards) {
    return std::to_string(cards) + (cards == 1 ? " Karte" : " Karten");
}
