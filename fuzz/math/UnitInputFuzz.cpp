#include "tools/math/engine/UnitConverterModel.h"

#include <cstddef>
#include <cstdint>

// The typed number through every unit pair that the first bytes pick, into the result and formula
// texts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const auto& categories = unitCategories();
    UnitConverterModel model;
    model.selectCategory(int(data[0] % categories.size()));
    const int units = int(model.category().units.size());
    model.setFromIndex(data[1] % units);
    model.setToIndex(data[2] % units);
    model.setInputText(QString::fromUtf16(reinterpret_cast<const char16_t*>(data + 3), qsizetype((size - 3) / 2)));

    const QString result = model.resultText();
    if (result.isEmpty())
        __builtin_trap();
    if (const auto formula = model.formulaLine()) {
        if (!formula->contains(QStringLiteral(" = ") + result + u' '))
            __builtin_trap();
    }
    model.copyText();
    return 0;
}
