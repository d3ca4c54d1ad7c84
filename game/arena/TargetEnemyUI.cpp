/*
 * Keeps a shared list of the prompts that exist, places each prompt's text and turns the prompt
 * away from the camera's position every frame. Construction and copying enter the object in the
 * list, and destruction takes it out. Update does nothing until Start has found a main camera.
 */
#include "game/arena/TargetEnemyUI.h"

#include "platform/anim/ClipPlayer.h"
#include "platform/camera/Camera.h"
#include "platform/scene/Node.h"
#include "platform/ui/WorldText.h"

#include <string>

namespace Fenwold {

TargetEnemyUI::TargetEnemyUI() {
    _all.push_back(this);
}

// The rest position is copied along, so a prompt copied after a shift doesn't take the shifted
// place as its rest. The camera is left for Start.
TargetEnemyUI::TargetEnemyUI(const TargetEnemyUI& other)
    : ComponentOf<TargetEnemyUI>(other), tapText(other.tapText), anim(other.anim),
      _restTaken(other._restTaken), _textRest(other._textRest) {
    _all.push_back(this);
}

TargetEnemyUI::~TargetEnemyUI() {
    std::erase(_all, this);
}

void TargetEnemyUI::PlaceText(const glm::vec3& shift) {
    Node* label = tapText.Get();
    if (!label || label == &node()) {
        return;
    }
    if (!_restTaken) {
        _restTaken = true;
        _textRest = label->localPosition();
    }
    // Back to rest first, so shifts don't add up: 2 and then 3 gives 3, not 5.
    label->SetLocalPosition(_textRest);
    if (shift != glm::vec3(0.0f)) {
        label->SetPosition(label->position() + shift);
    }
}

void TargetEnemyUI::Init(Camera* /*camera*/, int enemyValue) {
    node().SetActive(true);
    if (ClipPlayer* clip = anim.Get()) {
        clip->Play();
    }
    Node* label = tapText.Get();
    if (enemyValue == 0 || !label || !label->activeSelf()) {
        return;
    }
    if (WorldText* text = label->GetComponent<WorldText>()) {
        text->text = "TAP x" + std::to_string(enemyValue);
    }
}

void TargetEnemyUI::Start() {
    _camera = Camera::Main(scene());
}

void TargetEnemyUI::Update() {
    const Camera* camera = _camera.Get();
    if (!camera) {
        return;
    }
    const glm::vec3 own = node().position();
    // The target mirrors the camera through the prompt: camera at 0, prompt at 10, target at 20.
    node().LookAt(own + (own - camera->node().position()));
}

} // namespace Fenwold
