#pragma once

namespace BV_Patterns {

// A pooled object: PreInit once when its pool creates it, Release every time it goes back in.
class IManagedObject {
public:
    virtual ~IManagedObject() = default;
    virtual void PreInit() = 0;
    virtual void Release() = 0;
};

}  // namespace BV_Patterns
