// The one application object of the process.
#include "app/corvane_app.h"

namespace corvane {

CCorvaneSEApp theApp;

}  // namespace corvane
