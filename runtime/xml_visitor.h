// What XmlNode::visit reports, one level deep: first the attributes, then
// the children. A visitor descends by visiting the child it is given.
#pragma once

#include "runtime/text_types.h"

class XmlNode;

class XmlVisitor {
public:
    // False stops the visit, which then returns false.
    virtual bool on_child(XmlNode& child, const String& name) = 0;
    virtual void on_attribute(XmlNode& node, const String& name, const String& value) = 0;

protected:
    ~XmlVisitor() = default;
};
