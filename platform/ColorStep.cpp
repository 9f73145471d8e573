#include "platform/ColorStep.h"

namespace {

constexpr ColorValue kMaroon = 0x000080;
constexpr ColorValue kGrey = 0x808080;

// The colour list names two colours that are no identifiers; they mean maroon and
// grey.
ColorValue ColorOf(const QString& name) {
    if (name.compare(QLatin1String("clMarron"), Qt::CaseInsensitive) == 0) {
        return kMaroon;
    }
    if (name.compare(QLatin1String("clGrey"), Qt::CaseInsensitive) == 0) {
        return kGrey;
    }
    return ColorNames::StringToColor(name);
}

}  // namespace

ColorValue ColorStep::Next(CursorList& colors) {
    int i = colors.ItemIndex() + 1;
    if (i >= colors.Count()) {
        i = 0;
    }
    const ColorValue color = ColorOf(colors.Item(i));
    colors.SetItemIndex(i);
    return color;
}
