#pragma once

#include <jni.h>

extern "C" void Java_ShinlabJNI_execute(JNIEnv*, jobject, jstring, jint, jstring, jstring);

namespace shinlab::test
{

/// A Java string without a JVM.
struct JavaString : _jstring
{
  explicit JavaString(const char* text) : bytes(text) {}

  const char* bytes; ///< Null for a string that cannot be converted.
  int held = 0;      ///< Conversions not yet released.
};

/// Calls the Java entry point with an environment that knows only JavaString.
inline void ExecuteAsJava(JavaString* inputFile, int workflow, JavaString* parameterFile,
                          JavaString* outputFolder)
{
  JNINativeInterface_ functions{};
  functions.GetStringUTFChars = [](JNIEnv*, jstring text, jboolean*)
  {
    auto& string = *static_cast<JavaString*>(text);
    string.held += string.bytes ? 1 : 0;
    return string.bytes;
  };
  functions.ReleaseStringUTFChars = [](JNIEnv*, jstring text, const char*)
  { --static_cast<JavaString*>(text)->held; };
  JNIEnv environment{&functions};
  Java_ShinlabJNI_execute(&environment, nullptr, inputFile, workflow, parameterFile, outputFolder);
}

} // namespace shinlab::test
