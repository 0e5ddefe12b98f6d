// VESSEL: animations and their components (descriptions kept by pointer).
#include "host/api/vessel_access.h"

using host::recordOf;

// Keeps a vessel's animations and the components that hang on them. An animation is known by its
// position in the vessel's list, and the calls that take one check it against the list size.
// Components are owned by their animation and known by address. A component may name another as
// its parent, so removing one has to mend the links to it.
UINT VESSEL::CreateAnimation(double initial_state) const {
    host::Vessel& v = recordOf(hVessel_);
    host::Animation a;
    a.defaultState = initial_state;
    a.state = initial_state;
    v.animations.push_back(std::move(a));
    return (UINT)(v.animations.size() - 1);
}

ANIMATIONCOMPONENT_HANDLE VESSEL::AddAnimationComponent(UINT anim, double state0, double state1,
                                                        MGROUP_TRANSFORM* trans,
                                                        ANIMATIONCOMPONENT_HANDLE parent) const {
    host::Vessel& v = recordOf(hVessel_);
    if (anim >= v.animations.size()) return nullptr;
    auto c = std::make_unique<host::AnimComponent>();
    c->anim = anim;
    c->state0 = state0;
    c->state1 = state1;
    // The transform stays the caller's object and must live as long as the component does.
    c->trans = trans;
    c->parent = reinterpret_cast<host::AnimComponent*>(parent);
    auto& list = v.animations[anim].components;
    list.push_back(std::move(c));
    return reinterpret_cast<ANIMATIONCOMPONENT_HANDLE>(list.back().get());
}

bool VESSEL::SetAnimation(UINT anim, double state) const {
    host::Vessel& v = recordOf(hVessel_);
    if (anim >= v.animations.size()) return false;
    v.animations[anim].state = state;
    // A control surface's animation is driven again next frame.
    if (anim < 64 ? (v.surfaceAnims >> anim) & 1 : v.surfaceAnimBeyond) v.drivenSurfaces = 0;
    return true;
}

double VESSEL::GetAnimation(UINT anim) const {
    host::Vessel& v = recordOf(hVessel_);
    // An unknown index reads as 0.0, the same as an animation standing at zero.
    return anim < v.animations.size() ? v.animations[anim].state : 0.0;
}

// The animation stays; components that hung on the removed one lose their parent.
bool VESSEL::DelAnimationComponent(UINT anim, ANIMATIONCOMPONENT_HANDLE hAC) {
    host::Vessel& v = recordOf(hVessel_);
    if (anim >= v.animations.size() || !hAC) return false;
    auto* c = reinterpret_cast<host::AnimComponent*>(hAC);
    auto& list = v.animations[anim].components;
    for (size_t i = 0; i < list.size(); ++i) {
        // The handle is only compared by address until it matches, so one that belongs to another
        // animation ends in false.
        if (list[i].get() != c) continue;
        // Children are looked for in all animations, not just this one. This has to come before
        // the erase, which frees the component and would leave their parent pointers dangling.
        for (auto& a : v.animations)
            for (auto& other : a.components)
                if (other->parent == c) other->parent = nullptr;
        list.erase(list.begin() + i);
        return true;
    }
    return false;
}
