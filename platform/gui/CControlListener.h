// What a control tells its owner: a new value, and the begin and end of an
// edit gesture. Called on the user-interface thread.
#pragma once

#include "CButtonState.h"

class CControl;

class CControlListener
{
public:
    virtual ~CControlListener() = default;
    virtual void valueChanged(CControl* inControl) = 0;
    virtual void controlBeginEdit(CControl* /*inControl*/) {}
    virtual void controlEndEdit(CControl* /*inControl*/) {}
};
