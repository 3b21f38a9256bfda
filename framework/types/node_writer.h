#pragma once
// Building a node tree element by element, wherever it is kept (RawNodeWriter
// in memory, XmlNodeWriter in an XML document).
#include <functional>
#include <string>

#include "framework/foundation/boxed.h"
#include "framework/foundation/text.h"

namespace Vessa::NodeQuery {

class INodeWriter {
public:
  using Action = std::function<void(INodeWriter&)>;

  virtual ~INodeWriter() = default;

  // Appends a child element `name` to the element being written and runs
  // `action` with a writer positioned on it; writing then continues on the
  // former element, whether the action returned or threw.
  virtual void AddElement(const NullableString& name, const Action& action) = 0;
  virtual void SetValue(const NullableString& value) = 0;
  // Sets one attribute from any value, turned into its text form.
  virtual void SetAttribute(const NullableString& name, const Boxed& valueToString) = 0;

protected:
  INodeWriter() = default;
  INodeWriter(const INodeWriter&) = default;
  INodeWriter& operator=(const INodeWriter&) = default;
};

// Discards everything; AddElement does not run its action.
class EmptyNodeWriter final : public INodeWriter {
public:
  static EmptyNodeWriter& Empty();

  void AddElement(const NullableString&, const Action&) override {}
  void SetValue(const NullableString&) override {}
  void SetAttribute(const NullableString&, const Boxed&) override {}
};

// The text that a node attribute receives for a value: the value's default
// text conversion ("True"/"False" for booleans, numbers in the invariant
// culture, enumeration value names, texts as they are). Null gives null.
NullableString NodeValueText(const Boxed& value);

}  // namespace Vessa::NodeQuery
