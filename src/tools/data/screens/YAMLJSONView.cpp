/*
 * Sets up the YAML/JSON converter screen with two modes and supplies, for each mode, the
 * conversion job, input title and placeholder, all taken from YAMLJSON.
 */
#include "tools/data/screens/YAMLJSONView.h"

#include "tools/data/engine/YAMLJSON.h"

using YAMLJSON::Mode;

YAMLJSONView::YAMLJSONView(const ToolContext& context, QWidget* parent)
    : DataScreenConverter(context, {YAMLJSON::modeTitle(Mode::yamlToJSON), YAMLJSON::modeTitle(Mode::jsonToYAML)}, 220,
                          parent)
{
    recompute();
}

DataScreenConverter::Job YAMLJSONView::job(const TextBuffer& input) const
{
    // Input and mode are copied into the job, so it does not depend on the screen's later state;
    // the result's last field is left empty.
    return [input, mode = Mode(this->mode())] {
        YAMLJSON::Conversion conversion = YAMLJSON::convert(input.toString(), mode);
        QString header = YAMLJSON::outputHeader(conversion, mode);
        return Result{std::move(conversion.text), conversion.isError, std::move(header), {}};
    };
}

QString YAMLJSONView::inputTitleFor(int mode) const { return YAMLJSON::inputTitle(Mode(mode)); }

QString YAMLJSONView::placeholderFor(int mode) const { return YAMLJSON::placeholder(Mode(mode)); }
