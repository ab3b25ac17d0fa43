#pragma once
// The two callback interfaces of the engine's object model: objects that hear about changes
// of the parts they own, and objects that advance with time.

namespace tk {
class Persistent;
}

namespace engine {

// Receives the change reports of owned parts (colours, coordinates, lists of a mesh, ...).
class Notifiable {
public:
    virtual void notifyChange(tk::Persistent* sender) = 0;

protected:
    ~Notifiable() = default;
};

// The argument of every progress step, in seconds.
struct ProgressTimes {
    double deltaTime { 0 }; // since the previous step
    double newTime { 0 };   // the current time
};

class Progressable {
public:
    virtual void doProgress(const ProgressTimes& times) = 0;

protected:
    ~Progressable() = default;
};

} // namespace engine
