#include "link/Lusb.h"

namespace dsp {

// The worker calls into this object: it stops before the object is taken apart.
LUsb::~LUsb() { LUsb::CloseLink(); }

}  // namespace dsp
