#pragma once
// The face of a tween segment that has its two values and still needs its duration.

namespace Thornvale::Commons::Interpolation {

template <class T> class IAt;

template <class T> class IIn {
public:
    // Sets the length of one play to max(0.001, seconds).
    virtual IAt<T>& In(float seconds) = 0;

protected:
    ~IIn() = default;
};

} // namespace Thornvale::Commons::Interpolation
