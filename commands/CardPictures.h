// A picture box turned to a card or to a pile state: the picture from the folder, and the words a
// screen reader says for it, both from the card catalogue.
#pragma once

#include "CardCatalogue.h"

class TImage;

// Throws what loading the picture throws; the box then keeps its picture and its words.
void ShowCard(TImage* box, CardCode code);
void ShowPile(TImage* box, TPileState state);
