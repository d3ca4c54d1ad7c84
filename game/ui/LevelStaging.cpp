/*
 * Sets up the stage indicator once, in Start, from the displayed level in the save record, which
 * is loaded first. StageOf and MarkerOf split the level into a stage and a place within it: the
 * stage selects the decoration and the two pictures, the marker decides which level images are
 * recoloured. Lookups of pictures go through SetSprite, whose bounds check lets the code ask for
 * one past the last.
 */
#include "game/ui/LevelStaging.h"

#include "game/data/PlayerDataManager.h"
#include "game/ui/UIFields.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"

namespace Fenwold {

namespace {
// An index past the list leaves the image with the sprite it has.
void SetSprite(const Ref<Image>& image, const std::vector<std::string>& sprites, std::size_t index) {
    if (image && index < sprites.size()) {
        image->sprite = sprites[index];
    }
}
} // namespace

// Level 14 gives 13 / 7, about 1.86, so stage 1; level 15 gives exactly 2.
int LevelStaging::StageOf(int level) {
    // The integer part, toward zero: level 0 (an edited record) is stage 0 like level 1.
    return static_cast<int>((static_cast<double>(level) - 1.0) / _levelsOnStage);
}

// Level 12 is in stage 1, so its marker is 11 - 7 = 4, the fifth image. Level 0 gives -1, which
// matches no image.
int LevelStaging::MarkerOf(int level) {
    return (level - 1) - static_cast<int>(_levelsOnStage) * StageOf(level);
}

void LevelStaging::Start() {
    PlayerDataManager::Load();
    const int level = PlayerDataManager::SaveFile().fakeLevelNumber;
    const int stage = StageOf(level);
    const long long threshold =
        static_cast<long long>(_levelsOnStage) * static_cast<long long>(_stageImages.size());

    if (stage > threshold) {
        if (!_stageEnvironments.empty()) {
            if (const Ref<Node>& last = _stageEnvironments.back()) {
                last->SetActive(true);
            }
            const std::size_t picture = _stageEnvironments.size() - 1;
            SetSprite(_previousStageImg, _stageImages, picture);
            SetSprite(_nextStageImg, _stageImages, picture);
        }
    } else {
        for (std::size_t i = 0; i < _stageEnvironments.size(); ++i) {
            // A negative stage matches no entry. The same pass switches off the other decorations,
            // so one left on in the layout does not stay beside the current one.
            const bool current = stage >= 0 && i == static_cast<std::size_t>(stage);
            if (_stageEnvironments[i]) {
                _stageEnvironments[i]->SetActive(current);
            }
            if (current) {
                SetSprite(_previousStageImg, _stageImages, i);
                // At the last picture i + 1 is past the list, and the next-stage image keeps its
                // sprite.
                SetSprite(_nextStageImg, _stageImages, i + 1);
            }
        }
    }

    const int marker = MarkerOf(level);
    // For level 10 the marker is 2: images 0 and 1 get the win colour, image 2 the current colour
    // and the larger scale, and later ones keep their authored look.
    for (std::size_t i = 0; i < _levelsImages.size(); ++i) {
        const int index = static_cast<int>(i);
        if (index > marker) {
            break;
        }
        Node* node = _levelsImages[i].Get();
        Image* image = node ? node->GetComponent<Image>() : nullptr;
        if (!image) {
            continue;
        }
        if (index < marker) {
            image->color = _winColor;
        } else {
            image->color = _currentColor;
            // Replaces the authored scale rather than multiplying it.
            node->SetLocalScale(glm::vec3(1.5f));
        }
    }
}

void LevelStaging::DescribeFields(UIFields& fields) {
    fields.Reference("_previousStageImg", _previousStageImg)
        .Reference("_nextStageImg", _nextStageImg)
        .References("_levelsImages", _levelsImages)
        .Sprites("_stageImages", _stageImages)
        // The decorations stand in the lobby; a layout may also carry them on the canvas.
        .References("_stageEnvironments", _stageEnvironments, UIFields::Optional)
        .Colour("_winColor", _winColor)
        .Colour("_currentColor", _currentColor);
}

} // namespace Fenwold
