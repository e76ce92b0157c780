// The statistics window as data: its own properties and every control with its stored
// properties and handler binding, in the order in which they are created.
#pragma once

#include "FormDefinition.h"

class TStatisticsForm;

const TFormDefinition<TStatisticsForm>& StatisticsFormDefinition();
