// What a frame asks of the editor that made it: the host's begin and end of
// an edit of a parameter.
#pragma once

#include <cstdint>

class CFrame;

class VSTGUIEditorInterface
{
public:
    virtual ~VSTGUIEditorInterface() = default;
    virtual void beginEdit(int32_t /*inIndex*/) {}
    virtual void endEdit(int32_t /*inIndex*/) {}
    virtual CFrame* getFrame() { return nullptr; }
};
