#pragma once

// The gradient patterns of TGradText, in the order their ordinals are stored.
enum class TGradientStyle { gsHorizontal, gsVertical, gsRectangle, gsVertCenter, gsHorizCenter };
