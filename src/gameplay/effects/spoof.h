#pragma once

#include "engine/scene/pool.h"

namespace sb {

// A celebration that plays out and goes back to its pool.
class KySpoof final : public Component {
public:
    void Setup(Pool& pool) {
        pool_ = pool;
        After(lifeTime, [this] { pool_->Despawn(Object()); });
    }

    float lifeTime = 1.5f;

private:
    Ref<Pool> pool_;
};

}  // namespace sb
