#include "felsorolo.hpp"

// Current is defined in the header, where the report sees it whole.
