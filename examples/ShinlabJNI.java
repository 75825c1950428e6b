/** The library binds to this name: the class must be ShinlabJNI, in the unnamed package. */
public class ShinlabJNI {
  static {
    System.loadLibrary("shinlab");
  }

  /** Analyses one scan; outputFolder must end with a path separator. */
  public static native void execute(
      String inputFile, int workflow, String parameterFile, String outputFolder);

  public static void main(String[] args) {
    if (args.length != 4) {
      System.err.println("Usage: ShinlabJNI SCAN WORKFLOW PARAMETER_FILE OUTPUT_FOLDER/");
      System.exit(2);
    }
    execute(args[0], Integer.parseInt(args[1]), args[2], args[3]);
  }
}
