// "Warum 1/e?" as data: its own properties and every control with its stored properties and
// handler binding, in the order in which they are created.
#pragma once

#include "FormDefinition.h"

class TNoMatchForm;

const TFormDefinition<TNoMatchForm>& NoMatchFormDefinition();
