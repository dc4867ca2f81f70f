// Reference counting of every toolkit object: born with one reference,
// remember adds one, forget releases one and deletes the object at zero.
#pragma once

#include <atomic>
#include <cstdint>

class CBaseObject
{
public:
    CBaseObject() = default;
    // A copy is a new object with a reference of its own.
    CBaseObject(const CBaseObject&) : mNbReference(1) {}
    CBaseObject& operator=(const CBaseObject&) { return *this; }
    virtual ~CBaseObject() = default;

    void remember() { mNbReference.fetch_add(1, std::memory_order_relaxed); }
    void forget()
    {
        if (mNbReference.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    int32_t getNbReference() const { return mNbReference.load(std::memory_order_relaxed); }

    virtual bool isTypeOf(const char* inName) const;
    virtual CBaseObject* newCopy() const { return nullptr; }

private:
    std::atomic<int32_t> mNbReference{1};
};
