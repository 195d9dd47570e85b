#include "app/main_controller.h"

namespace scanwright {

void MainController::bindFrontPanel() {}

} // namespace scanwright
