#pragma once

#include <cassert>
#include <vector>

namespace Fenwold {

// The services one scene runs on (physics, navigation, ...), found by their type, so a
// component reaches the service of its own scene and never a process-wide table. The
// directory does not own them: whoever makes a service provides it here and withdraws it
// before the service goes (the runtime, or a test that runs one service alone). The scene
// outlives the services it holds; its contents may go first (Scene::Clear).
//
//   scene.services().Provide(physics);                    // in PhysicsService's constructor
//   auto* physics = scene.services().Find<PhysicsService>(); // nullptr when there is none
//   scene.services().Withdraw(physics);                   // in its destructor
class SceneServices {
public:
    // One service of each type per scene.
    template <class T> void Provide(T& service) {
        assert(!Find<T>() && "one service of a kind per scene");
        _entries.push_back({Key<T>(), &service});
    }
    // Forgets `service`; another service of the same type stays.
    template <class T> void Withdraw(const T& service) {
        std::erase_if(_entries, [&](const Entry& e) {
            return e.key == Key<T>() && e.service == static_cast<const void*>(&service);
        });
    }
    template <class T> T* Find() const {
        for (const Entry& e : _entries) {
            if (e.key == Key<T>()) {
                return static_cast<T*>(e.service);
            }
        }
        return nullptr;
    }
    std::size_t size() const { return _entries.size(); }

private:
    struct Entry {
        const void* key = nullptr;
        void* service = nullptr;
    };
    // One address per type, the same in every translation unit.
    template <class T> static const void* Key() {
        static const char key = 0;
        return &key;
    }

    std::vector<Entry> _entries;
};

} // namespace Fenwold
