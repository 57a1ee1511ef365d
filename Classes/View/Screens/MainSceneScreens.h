#pragma once

// What the hosted-screen part of MainScene needs to be declared.

#include <functional>
#include <memory>
#include <string>

#include "Classes/View/Screens/HostedScreens.h"

class BlogConfig;
class Building;
class TouchChainNode;
