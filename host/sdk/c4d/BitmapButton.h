#pragma once

#include "c4d/Filename.h"
#include "c4d/Types.h"

namespace c4d {

// The bitmap button GUI (library CUSTOMGUI_BITMAPBUTTON) a dialog adds with
// AddCustomGui.
inline constexpr Long CUSTOMGUI_BITMAPBUTTON = 1000479;
// Settings: Bool, a button that can be clicked rather than a picture.
inline constexpr Long BITMAPBUTTON_BUTTON = 1001;

// A custom GUI in a dialog; the dialog's host side owns it.
class BaseCustomGui {
protected:
    BaseCustomGui() = default;
    ~BaseCustomGui() = default;
};

class BitmapButtonCustomGui : public BaseCustomGui {
public:
    // Shows the picture in the file; with `copy` the GUI keeps a copy of it.
    virtual Bool SetImage(const Filename& file, Bool copy) = 0;

protected:
    ~BitmapButtonCustomGui() = default;
};

}  // namespace c4d
