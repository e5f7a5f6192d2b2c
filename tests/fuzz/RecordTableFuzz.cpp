// Fuzz target: record tables read from arbitrary file bytes, then every field of every row looked up.
#include "platform/MessageBox.h"
#include "res/StringDb.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kesto::TMessageBoxRecorder boxes;
    kesto::TStringDb db(boxes);
    db.LoadFromBytes("fuzz.sdb", std::span(data, size));
    for (int row = 0; row < db.RowCount(); ++row) {
        std::string key = db.GetRowKey(row);
        for (const std::string& field : db.FieldNames().Items()) {
            std::string value = db.GetFieldValue(key, field);
            if (value.size() >= kesto::kStringDbRecordSize)
                __builtin_trap();
            (void)db.GetFieldInt(key, field);
        }
    }
    (void)db.GetFieldValue(db.GetRowKey(0), "no such field");
    return 0;
}
