#pragma once

#include <pugixml.hpp>
#include <stdexcept>

#include "engine/math/math.h"
#include "framework/toolkit/reflection.h"

namespace sb {

class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes and reads one registered type as an element. Each member is a child element of its name, and each item of an
// array a child named after its type. Members that the text lacks keep their values; unknown ones are passed over.
class XmlSerializer {
public:
    // The key of the class metadata that names a type's element. Without it the type's own name does.
    enum class Marker { RootName };

    explicit XmlSerializer(const rttr::type& type);
    XmlSerializer(const rttr::type& type, std::string rootName) : type_(type), rootName_(std::move(rootName)) {}

    const std::string& RootName() const { return rootName_; }

    void Serialize(pugi::xml_node parent, const rttr::variant& value) const;
    // Reads into `value`. False for an element marked xsi:nil.
    bool Deserialize(pugi::xml_node element, rttr::variant& value) const;

private:
    rttr::type type_;
    std::string rootName_;
};

// A writer is the node that new elements and attributes are added to. A reader is the next element to read, and moves
// on to the one after it. What cannot be written or read throws XmlError.
namespace XmlHelper {
namespace detail {

std::string ToXmlText(const rttr::variant& value);
// Invalid when the text is no such value.
rttr::variant FromXmlText(std::string_view text, const rttr::type& type);
pugi::xml_document Parse(std::string_view text);
// The reader's element, which must bear that name. The reader moves on.
pugi::xml_node TakeElement(pugi::xml_node& reader, std::string_view element);
rttr::variant ReadValue(pugi::xml_node& reader, std::string_view element, const rttr::type& type);
// Invalid when there is no such attribute.
rttr::variant ReadAttribute(pugi::xml_node reader, const char* attribute, const rttr::type& type);

template <class T>
std::optional<T> Read(pugi::xml_node& reader, const XmlSerializer& serializer) {
    rttr::variant value = T{};
    if (!serializer.Deserialize(TakeElement(reader, serializer.RootName()), value)) return std::nullopt;
    return value.get_value<T>();
}

}  // namespace detail

template <class T>
void XmlSerialize(pugi::xml_node writer, const T& obj) {
    XmlSerializer(rttr::type::get<T>()).Serialize(writer, obj);
}

template <class T>
void XmlSerializeElement(pugi::xml_node writer, const char* element, const T& obj) {
    XmlSerialize(writer.append_child(element), obj);
}

template <class T>
void XmlSerializeValue(pugi::xml_node writer, const char* element, const T& obj) {
    const std::string text = detail::ToXmlText(obj);
    writer.append_child(element).text() = text.c_str();
}

// These write the attributes "x", "y", "z" and "w".
void XmlSerializeValue(pugi::xml_node writer, const char* element, Vec2 v);
void XmlSerializeValue(pugi::xml_node writer, const char* element, Vec3 v);
void XmlSerializeValue(pugi::xml_node writer, const char* element, Vec4 v);
void XmlSerializeValue(pugi::xml_node writer, const char* element, Quat v);

void XmlWriteAttribute(pugi::xml_node writer, const char* attribute, const rttr::variant& value);

template <class T>
std::optional<T> XmlDeserialize(pugi::xml_node& reader) {
    return detail::Read<T>(reader, XmlSerializer(rttr::type::get<T>()));
}

template <class T>
std::optional<T> XmlDeserialize(std::string_view text) {
    const pugi::xml_document document = detail::Parse(text);
    pugi::xml_node reader = document.document_element();
    return XmlDeserialize<T>(reader);
}

template <class T>
std::optional<T> XmlDeserializeElement(pugi::xml_node& reader, std::string_view element) {
    pugi::xml_node inside = detail::TakeElement(reader, element).first_child();
    return XmlDeserialize<T>(inside);
}

// Reads the members alone, without the element round them.
template <class T>
std::optional<T> XmlDeserializeInner(std::string_view innerXml,
                                     const XmlSerializer& serializer = XmlSerializer(rttr::type::get<T>())) {
    const std::string& root = serializer.RootName();
    const pugi::xml_document document = detail::Parse("<" + root + ">" + std::string(innerXml) + "</" + root + ">");
    pugi::xml_node reader = document.document_element();
    return detail::Read<T>(reader, serializer);
}

// Gives `def` for content that is no T, and for another element, which it leaves to be read.
template <class T>
T XmlDeserializeValue(pugi::xml_node& reader, std::string_view element, T def) {
    const rttr::variant value = detail::ReadValue(reader, element, rttr::type::get<T>());
    return value.is_valid() ? value.get_value<T>() : def;
}

// Gives `def` when the element has no such attribute.
template <class T>
T XmlReadAttribute(pugi::xml_node reader, const char* attribute, T def) {
    const rttr::variant value = detail::ReadAttribute(reader, attribute, rttr::type::get<T>());
    return value.is_valid() ? value.get_value<T>() : def;
}

Vec3 ToVector3(pugi::xml_node node);
Quat ToQuaternion(pugi::xml_node node);

}  // namespace XmlHelper
}  // namespace sb
