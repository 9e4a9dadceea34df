#pragma once

namespace pt {

// The text of the schema the program was built for (schema/groc.sql).
extern const char* const schema_text;

} // namespace pt
