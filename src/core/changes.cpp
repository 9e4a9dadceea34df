// The change notice has signals only; this file gives its meta-object a home in the data layer.
#include "changes.h"
