#pragma once
// The JSON side of described fields, for engine sources that read or write content: references,
// records and vector components, and FieldIO<F> to read, write or copy one value of a field type
// through its kind. Component headers include FieldKind.h (through Reflection.h) instead.
#include <string>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldKind.h"

namespace engine {

// Record (plain struct) fields go through their registered description.
const TypeInfo* FindRecordType(std::type_index type);
void ReadRecord(const TypeInfo* type, void* obj, const nlohmann::json& j, LoadContext& ctx, const std::string& path);
nlohmann::json WriteRecord(const TypeInfo* type, const void* obj);
void CopyRecord(const TypeInfo* type, void* dst, const void* src, CopyContext& ctx);
void ReadVectorComponents(float* out, int n, const nlohmann::json& j, LoadContext& ctx, const std::string& path);
// The object at a path of names below `root` ("" is root itself); null when there is none.
GameObject* FindUnder(GameObject* root, const std::string& path);
// null, { "ref": ID } (optionally with "path" of names below that object and a "component" type),
// { "prefab": PATH } or { "asset": PATH }.
Object* ReadReference(const nlohmann::json& j, std::type_index type, LoadContext& ctx, const std::string& path);
nlohmann::json WriteReference(const Object* o);

template <class F>
struct FieldIO {
  static void Read(F& f, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    const FieldKind& k = *KindOf<F>();
    k.read(k, &f, j, ctx, path);
  }
  static nlohmann::json Write(const F& f) {
    const FieldKind& k = *KindOf<F>();
    nlohmann::json out;
    k.write(k, &f, out);
    return out;
  }
  static void Copy(F& dst, const F& src, CopyContext& ctx) {
    const FieldKind& k = *KindOf<F>();
    k.copy(k, &dst, &src, ctx);
  }
};

}  // namespace engine
