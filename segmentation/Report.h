#pragma once

#include <iomanip>
#include <ostream>
#include <string>

namespace shinlab
{

// The widths of the report's columns, in characters.
constexpr int kSubjectColumnWidth = 16;
constexpr int kReportColumnWidth = 26;

/// Makes `stream` write fixed notation with 3 decimals from now on.
inline void UseFixedNotation(std::ostream& stream)
{
  stream << std::fixed << std::setprecision(3);
}

/// Appends one column to the report's two lines: right-aligned, never cut, with no separator.
template <typename Value>
void AppendColumn(std::ostream& header, std::ostream& values, const std::string& title,
                  const Value& value, int width = kReportColumnWidth)
{
  header << std::setw(width) << title;
  values << std::setw(width) << value;
}

} // namespace shinlab
