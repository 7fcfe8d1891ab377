// Never compiled: a utility that reaches up into the run layer, which the layering check
// must refuse.
#include "run/run_context.h"
