#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Plugin/Value.h"
#include "Classes/View/Account/AccountCreation.h"
#include "Classes/View/Account/AccountWindows.h"
#include "Classes/View/Account/ForgetPasswordWindow.h"
#include "Classes/View/Account/LoginWindows.h"
#include "Classes/View/Popup/PopupWindowWidget.h"

// The small windows that the common popup layer hosts for other screens, each of which answers whether a touch closes
// or concerns it: the account and PIN windows.
