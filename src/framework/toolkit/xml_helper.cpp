/*
 * Turns reflected values into pugixml nodes and back. Write and Read walk a value by the same
 * cases, which must stay in step: plain values become text, vectors and rotations become axis
 * children, sequences become named items, and other classes go member by member. XmlSerializer
 * puts a type check and a root name round that walk. The functions in XmlHelper handle single
 * values, attributes and the reader, which TakeElement moves along the siblings.
 */
#include "framework/toolkit/xml_helper.h"

#include <fmt/core.h>

#include <array>
#include <cmath>
#include <limits>

#include "framework/parse.h"

namespace sb {
namespace {

using XmlHelper::detail::FromXmlText;
using XmlHelper::detail::ToXmlText;

constexpr std::array kAxes = {"x", "y", "z", "w"};
constexpr std::string_view kBlanks = " \t\r\n";

template <class Real>
std::string RealToText(Real value) {
    // XML Schema spells these NaN, INF and -INF, unlike fmt. RealFromText accepts the same three,
    // so such values survive a round trip.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    return fmt::format("{}", value);
}

template <class Real>
rttr::variant RealFromText(std::string_view text) {
    using Limits = std::numeric_limits<Real>;
    if (text == "NaN") return Limits::quiet_NaN();
    if (text == "INF") return Limits::infinity();
    if (text == "-INF") return -Limits::infinity();
    return FromText(text, rttr::type::get<Real>());
}

bool IsPlain(const rttr::type& type) {
    return type.is_arithmetic() || type.is_enumeration() || type == rttr::type::get<std::string>();
}

rttr::variant Require(std::string_view text, const rttr::type& type) {
    rttr::variant value = FromXmlText(text, type);
    if (!value.is_valid()) throw XmlError(fmt::format("\"{}\" is no {}", text, SimpleName(type)));
    return value;
}

float RequireFloat(std::string_view text) {
    return Require(text, rttr::type::get<float>()).get_value<float>();
}

// Where a vector or a rotation keeps its x, y, z and w. Empty for any other value.
std::vector<float*> Axes(rttr::variant& value) {
    // The pointers lead into the variant's own storage: Read assigns through them, and they hold
    // only while the variant keeps this value.
    const auto four = [](auto& v) { return std::vector{&v.x, &v.y, &v.z, &v.w}; };
    if (value.is_type<Vec4>()) return four(value.get_value<Vec4>());
    if (value.is_type<Quat>()) return four(value.get_value<Quat>());
    if (value.is_type<Vec2>()) return {&value.get_value<Vec2>().x, &value.get_value<Vec2>().y};
    if (!value.is_type<Vec3>()) return {};
    Vec3& vector = value.get_value<Vec3>();
    return {&vector.x, &vector.y, &vector.z};
}

std::vector<rttr::property> StoredMembers(const rttr::type& type) {
    std::vector<rttr::property> members;
    for (const rttr::property& member :
         type.get_properties(rttr::filter_item::instance_item | rttr::filter_item::public_access)) {
        // Read could not set a read-only member again, so Write leaves it out too.
        if (!member.is_readonly()) members.push_back(member);
    }
    return members;
}

std::string ElementName(const rttr::type& type) {
    const std::optional<rttr::type> item = ElementType(type);
    // Nested sequences repeat the prefix: a list of lists of some type T is named ArrayOfArrayOfT.
    return item ? "ArrayOf" + ElementName(*item) : SimpleName(type);
}

void Write(pugi::xml_node element, rttr::variant value) {
    const rttr::type type = value.get_type();
    if (IsPlain(type)) {
        element.text() = ToXmlText(value).c_str();
    } else if (const std::vector<float*> axes = Axes(value); !axes.empty()) {
        for (std::size_t i = 0; i < axes.size(); ++i) Write(element.append_child(kAxes[i]), *axes[i]);
    } else if (value.is_sequential_container()) {
        const rttr::variant_sequential_view items = value.create_sequential_view();
        const std::string name = ElementName(items.get_value_type());
        // The view hands out wrapped references. Unwrapping gives the item its real type; left
        // wrapped, even a number would end in the throw below.
        for (const rttr::variant& item : items) Write(element.append_child(name.c_str()), item.extract_wrapped_value());
    } else if (!type.is_class() || type.is_wrapper() || type.is_associative_container()) {
        throw XmlError(SimpleName(type) + " cannot be written as XML");
    } else {
        for (const rttr::property& member : StoredMembers(type)) {
            Write(element.append_child(member.get_name().to_string().c_str()), member.get_value(value));
        }
    }
}

void Read(pugi::xml_node element, rttr::variant& value);

void ReadItems(pugi::xml_node element, rttr::variant_sequential_view items) {
    const std::string name = ElementName(items.get_value_type());
    const auto children = element.children(name.c_str());
    items.clear();
    items.set_size(std::distance(children.begin(), children.end()));
    std::size_t place = 0;
    for (const pugi::xml_node child : children) {
        // A container of fixed size does not follow set_size, so the children can outnumber its
        // places: three items for an array of two throw at the third.
        if (place == items.get_size()) throw XmlError(fmt::format("<{}> has too many items", element.name()));
        // Read works on a copy of the item, which set_value then puts back. The copy also tells
        // Read which type to expect.
        rttr::variant item = items.get_value(place).extract_wrapped_value();
        Read(child, item);
        items.set_value(place++, item);
    }
}

// The type that value already holds decides how the element is read, so the caller must pass in a
// value of the wanted type.
void Read(pugi::xml_node element, rttr::variant& value) {
    const rttr::type type = value.get_type();
    if (IsPlain(type)) {
        value = Require(element.text().get(), type);
    } else if (const std::vector<float*> axes = Axes(value); !axes.empty()) {
        for (std::size_t i = 0; i < axes.size(); ++i) {
            if (const pugi::xml_node axis = element.child(kAxes[i])) *axes[i] = RequireFloat(axis.text().get());
        }
    } else if (value.is_sequential_container()) {
        ReadItems(element, value.create_sequential_view());
    } else {
        for (const rttr::property& member : StoredMembers(type)) {
            const pugi::xml_node child = element.child(member.get_name().to_string().c_str());
            if (!child) continue;
            // Starting from the current value rather than a fresh one lets a nested object keep
            // the members its element lacks.
            rttr::variant held = member.get_value(value);
            Read(child, held);
            member.set_value(value, held);
        }
    }
}

// Takes at most four values, since each uses up one name of kAxes.
void WriteAxes(pugi::xml_node element, std::initializer_list<double> values) {
    auto name = kAxes.begin();
    for (const double value : values) XmlHelper::XmlWriteAttribute(element, *name++, value);
}

// Steps over text, comments and other nodes between elements. Gives a null node when no element is
// left.
pugi::xml_node NextElement(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    return node;
}

}  // namespace

XmlSerializer::XmlSerializer(const rttr::type& type) : type_(type) {
    const rttr::variant given = type.get_metadata(Marker::RootName);
    rootName_ = given.is_valid() ? given.to_string() : ElementName(type);
}

void XmlSerializer::Serialize(pugi::xml_node parent, const rttr::variant& value) const {
    // Checked before the element is added, so a value of the wrong type leaves the parent
    // unchanged.
    if (value.get_type() != type_) throw XmlError(SimpleName(value.get_type()) + " is no " + SimpleName(type_));
    Write(parent.append_child(rootName_.c_str()), value);
}

bool XmlSerializer::Deserialize(pugi::xml_node element, rttr::variant& value) const {
    if (value.get_type() != type_) throw XmlError(SimpleName(type_) + " is no " + SimpleName(value.get_type()));
    // The attribute is matched by its literal name, prefix included. Here value is left untouched.
    if (element.attribute("xsi:nil").as_bool()) return false;
    Read(element, value);
    return true;
}

namespace XmlHelper {
namespace detail {

std::string ToXmlText(const rttr::variant& value) {
    if (value.is_type<float>()) return RealToText(value.get_value<float>());
    if (value.is_type<double>()) return RealToText(value.get_value<double>());
    if (value.is_type<bool>()) return value.to_string();
    if (!IsPlain(value.get_type()) && !value.is_type<const char*>()) {
        throw XmlError(SimpleName(value.get_type()) + " cannot be written as a text");
    }
    return ToText(value);
}

rttr::variant FromXmlText(std::string_view text, const rttr::type& type) {
    // Blanks are content in a string or a char, so these two skip the trimming below. For an int,
    // " 5 " is read as "5".
    if (type == rttr::type::get<std::string>() || type == rttr::type::get<char>()) return FromText(text, type);
    text = Trim(text, kBlanks);
    if (type == rttr::type::get<float>()) return RealFromText<float>(text);
    if (type == rttr::type::get<double>()) return RealFromText<double>(text);
    if (type == rttr::type::get<bool>() && (text == "0" || text == "1")) return text == "1";
    return FromText(text, type);
}

pugi::xml_document Parse(std::string_view text) {
    pugi::xml_document document;
    // The extra flag keeps text made up of blanks alone when it is the element's sole child, so a
    // string value of " " is not lost. load_buffer copies the text, which need not outlive the
    // call.
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result) throw XmlError(fmt::format("{} at offset {}", result.description(), result.offset));
    return document;
}

pugi::xml_node TakeElement(pugi::xml_node& reader, std::string_view element) {
    const pugi::xml_node taken = NextElement(reader);
    // Past the last element the node is null and its name empty, so running out of elements throws
    // here as well. The reader has not moved yet.
    if (taken.name() != element) throw XmlError(fmt::format("<{}> where <{}> was expected", taken.name(), element));
    reader = NextElement(taken.next_sibling());
    return taken;
}

rttr::variant ReadValue(pugi::xml_node& reader, std::string_view element, const rttr::type& type) {
    // Another element leaves the reader where it was. A matching one is consumed even when its
    // text turns out to be no such value.
    if (NextElement(reader).name() != element) return {};
    return FromXmlText(TakeElement(reader, element).text().get(), type);
}

rttr::variant ReadAttribute(pugi::xml_node reader, const char* attribute, const rttr::type& type) {
    const pugi::xml_attribute found = reader.attribute(attribute);
    // An attribute that is present but unreadable throws, unlike ReadValue, which gives an invalid
    // variant for bad content.
    return found ? Require(found.value(), type) : rttr::variant();
}

}  // namespace detail

void XmlSerializeValue(pugi::xml_node writer, const char* element, Vec2 v) {
    WriteAxes(writer.append_child(element), {v.x, v.y});
}

void XmlSerializeValue(pugi::xml_node writer, const char* element, Vec3 v) {
    WriteAxes(writer.append_child(element), {v.x, v.y, v.z});
}

void XmlSerializeValue(pugi::xml_node writer, const char* element, Vec4 v) {
    WriteAxes(writer.append_child(element), {v.x, v.y, v.z, v.w});
}

void XmlSerializeValue(pugi::xml_node writer, const char* element, Quat v) {
    WriteAxes(writer.append_child(element), {v.x, v.y, v.z, v.w});
}

void XmlWriteAttribute(pugi::xml_node writer, const char* attribute, const rttr::variant& value) {
    // Converted first, so a value that cannot be written leaves no empty attribute behind.
    const std::string text = ToXmlText(value);
    writer.append_attribute(attribute) = text.c_str();
}

// Reads attributes, the form that XmlSerializeValue writes, and not the axis children that
// XmlSerializer uses.
Vec3 ToVector3(pugi::xml_node node) {
    const auto axis = [node](const char* name) { return RequireFloat(node.attribute(name).value()); };
    return {axis("x"), axis("y"), axis("z")};
}

Quat ToQuaternion(pugi::xml_node node) {
    return {RequireFloat(node.attribute("w").value()), ToVector3(node)};
}

}  // namespace XmlHelper
}  // namespace sb
