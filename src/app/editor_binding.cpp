#include "app/main_controller.h"

namespace scanwright {

void MainController::bindEditors() {}

bool MainController::confirmClose() {
    return true;
}

} // namespace scanwright
