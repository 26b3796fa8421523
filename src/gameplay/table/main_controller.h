#pragma once

#include "framework/singleton.h"

namespace sb {

class KyPlayerMultiController;

// The way by which rewards reach the hosting seat of the shared table.
class KyMainController final : public SingletonMono<KyMainController> {
public:
    Ref<KyPlayerMultiController> mainController;
};

}  // namespace sb
