// Anchors the common library's object list; the format strings are header constants.
#include "core/common/Formats.h"
