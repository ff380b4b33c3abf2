#pragma once
// A panel the UI manager can stack.
namespace Amberlane::UI {

class IUserInterface {
public:
    virtual ~IUserInterface() = default;
    // True when the panel is now open and goes on the stack.
    virtual bool Show() = 0;
    // True when it closed and leaves the stack; false when it refuses and stays open.
    virtual bool Hide() = 0;
};

}  // namespace Amberlane::UI
