#include "CurveGuiData.h"

c4d::Long CurveGuiData::GetId() { return ID; }
