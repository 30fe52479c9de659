#include "link/Lnet.h"

namespace dsp {

// The worker calls into this object: it stops before the object is taken apart.
LNet::~LNet() { LNet::CloseLink(); }

}  // namespace dsp
