#include "records/state.h"
