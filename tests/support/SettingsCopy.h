#pragma once
// Whether a component's copy, the one a template copy makes, has every designer value of the
// original: the settings are filled with values unlike the defaults, the component is cloned,
// and the clone's settings must equal them whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"

template <class T> void ExpectSettingsSurviveCopy(const typename T::Settings& filled) {
    SCOPED_TRACE(T().TypeName());
    ASSERT_FALSE(filled == typename T::Settings{}) << "the test must fill values unlike the defaults";
    T original;
    original.GetSettings() = filled;
    const std::unique_ptr<engine::Component> copy = original.Clone();
    EXPECT_TRUE(static_cast<const T&>(*copy).GetSettings() == filled);
}

// A distinct address of a kind of object that is only ever compared, never used.
template <class T> T* StandIn(std::uintptr_t n) {
    return reinterpret_cast<T*>(n * 64);
}
