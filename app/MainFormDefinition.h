// The main window as data: its own properties, every control with its stored properties and
// handler binding in the order in which they are created, and its context menu.
#pragma once

#include "FormDefinition.h"

class TForm1;

const TFormDefinition<TForm1>& MainFormDefinition();
