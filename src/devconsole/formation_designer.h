#pragma once

#include "engine/render/camera.h"
#include "gameplay/fish/formation.h"

namespace sb {

// A list of formations, and the picked one drawn at this object as its designer sees it: a marker for each member,
// and the line that each weaves along.
class FormationDesigner final : public Component {
public:
    void Start() override { Pick(0); }
    void OnGUI() override;

    void Pick(int index);
    // Null when its template is missing.
    FGCustomInfo* Shown() const { return shown_; }

    Ref<Camera> viewer;
    // Templates under "Prefabs/FishGroup/".
    std::vector<std::string> formations;

private:
    void DrawPanel();
    void DrawFormation() const;

    Ref<FGCustomInfo> shown_;
    int picked_ = 0;
    bool isSimulation_ = true;
    bool isSelected_ = false;
    Vec2 scrollPosition_{0};
};

}  // namespace sb
