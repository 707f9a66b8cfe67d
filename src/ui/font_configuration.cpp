#include "font_configuration.h"

#include <fontconfig/fontconfig.h>

// fontconfig is safe to start from two threads: the later caller finds the
// configuration read, or reads its own and drops it.
FontConfigurationReader::FontConfigurationReader() : reader_([] { FcInit(); }) {}

FontConfigurationReader::~FontConfigurationReader() { reader_.join(); }
